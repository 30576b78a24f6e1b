#include "framework/platform/Globaldef.h"

namespace Globaldef {

namespace {
LandscapeQuery g_landscapeQuery = nullptr;
}

void SetLandscapeQuery(LandscapeQuery query)
{
    g_landscapeQuery = query;
}

bool IsLandscape()
{
    return g_landscapeQuery == nullptr || g_landscapeQuery();
}

ve::Vec2 PosCenter()
{
    return IsLandscape() ? ve::Vec2(480.0f, 320.0f) : ve::Vec2(320.0f, 480.0f);
}

}  // namespace Globaldef
