// Globaldef: layout constants of the design area.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace Globaldef {

// Whether the landscape option is on. The options live above the framework,
// so they install this query (when the library is loaded); without one the
// design area is taken as landscape (960 x 640).
using LandscapeQuery = bool (*)();
void SetLandscapeQuery(LandscapeQuery query);
// The query's current answer (true when none is installed). Main thread.
bool IsLandscape();

// The centre of the design area: (480, 320) in landscape, (320, 480) in
// portrait, read from the option at every call. Main thread.
ve::Vec2 PosCenter();

// Twice the centre minus 30 on each axis: 30 units in from the upper-right
// corner, where every screen puts its close button. (930, 610) in landscape,
// (610, 930) in portrait. Main thread.
ve::Vec2 GetCloseItemPos();

// The safe-area insets in design units: the top inset in portrait, the left
// one in landscape. This system has none: both are 0.
int GetSafeAreaTopHigh();
int GetSafeAreaLeftWidth();

// The play modes.
enum GAME_MODE {
    MODE_JIGSAW = 0,  // classic jigsaw with shaped pieces
    MODE_SWITCH = 1,  // two cells trade places
    MODE_SLIDER = 2,  // cells slide into the empty cell
    MODE_ROTATE = 3,  // cells turn in quarter turns
};

// A grid position (column, row) of the classic jigsaw's joining records:
// 8 bytes, two signed 32-bit integers.
struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

}  // namespace Globaldef
