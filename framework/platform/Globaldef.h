// Globaldef: layout constants of the design area.
#pragma once

#include "engine/base/Geometry.h"

namespace Globaldef {

// Whether the landscape option is on. The options live above the framework,
// so they install this query when they load; until then the design area is
// taken as landscape (960 x 640).
using LandscapeQuery = bool (*)();
void SetLandscapeQuery(LandscapeQuery query);
// The query's current answer (true when none is installed). Main thread.
bool IsLandscape();

// The centre of the design area: (480, 320) in landscape, (320, 480) in
// portrait, read from the option at every call. Main thread.
ve::Vec2 PosCenter();

}  // namespace Globaldef
