/*
 * The positions are worked out from the landscape query at each call and nothing is cached, so a
 * changed option shows in the next reading.
 */
#include "framework/platform/Globaldef.h"

namespace Globaldef {

namespace {
// Constant-initialised, so a query installed by another file's static initialiser is not
// overwritten.
LandscapeQuery g_landscapeQuery = nullptr;
}

void SetLandscapeQuery(LandscapeQuery query) { g_landscapeQuery = query; }

bool IsLandscape() { return g_landscapeQuery == nullptr || g_landscapeQuery(); }

ve::Vec2 PosCenter() { return IsLandscape() ? ve::Vec2(480.0f, 320.0f) : ve::Vec2(320.0f, 480.0f); }

ve::Vec2 GetCloseItemPos()
{
    const ve::Vec2 centre = PosCenter();
    return ve::Vec2(centre.x * 2.0f - 30.0f, centre.y * 2.0f - 30.0f);
}

int GetSafeAreaTopHigh() { return 0; }

int GetSafeAreaLeftWidth() { return 0; }

}  // namespace Globaldef
