// TouchHelper: touch geometry in design units (origin lower-left, y up).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

// Static functions; main thread only (the design area follows the landscape
// option, read at every call).
class TouchHelper {
public:
    // The touch's location in design units; (0, 0) for a null touch.
    static ve::Vec2 GetGlTouchPoint(ve::Touch* touch);
    // Euclidean distance, single precision.
    static float Distance(const ve::Vec2& a, const ve::Vec2& b);
    // Direction from a to b in degrees, clockwise positive, in [-90, 270):
    // up-right -45, down-right 45, down-left 135, up-left 225; 0 when a and b
    // coincide.
    static float GetAngle(const ve::Vec2& a, const ve::Vec2& b);
    // True when the touch lies inside the design area (right and top edges
    // excluded).
    static bool TouchIsInMap(ve::Touch* touch);
    // Where the ray from p at angle (degrees counter-clockwise from +x,
    // -360 or more) meets the border of the design area.
    static ve::Vec2 GetAngleEdgePoint(const ve::Vec2& p, int angle);
    // p moved by radius in the direction angle (degrees counter-clockwise).
    static ve::Vec2 GetAngleRangePoint(const ve::Vec2& p, int angle, int radius);
    // Triangle area by Heron's formula, single precision (NaN is possible for
    // a flat triangle).
    static float Area(const ve::Vec2& a, const ve::Vec2& b, const ve::Vec2& c);
    // True when p lies in the triangle abc, with a tolerance of 1 square unit.
    static bool IsInTriangle(const ve::Vec2& p, const ve::Vec2& a, const ve::Vec2& b, const ve::Vec2& c);
};
