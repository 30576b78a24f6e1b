#include "framework/input/TouchHelper.h"

#include <cfloat>
#include <cmath>

#include "framework/platform/Globaldef.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

ve::Vec2 TouchHelper::GetGlTouchPoint(ve::Touch* touch)
{
    return touch != nullptr ? touch->getLocation() : ve::Vec2(0.0f, 0.0f);
}

float TouchHelper::Distance(const ve::Vec2& a, const ve::Vec2& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

float TouchHelper::GetAngle(const ve::Vec2& a, const ve::Vec2& b)
{
    if (std::fabs(a.x - b.x) < FLT_EPSILON && std::fabs(a.y - b.y) < FLT_EPSILON) {
        return 0.0f;
    }
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float t = std::atan(dy / dx);
    double degrees = static_cast<double>(t * -180.0f) / kPi;
    if (dx < 0.0f) {
        degrees += 180.0;
    }
    return static_cast<float>(degrees);
}

bool TouchHelper::TouchIsInMap(ve::Touch* touch)
{
    const ve::Vec2 p = GetGlTouchPoint(touch);
    const ve::Vec2 centre = Globaldef::PosCenter();
    return p.x >= 0.0f && p.x < 2.0f * centre.x && p.y >= 0.0f && p.y < 2.0f * centre.y;
}

ve::Vec2 TouchHelper::GetAngleEdgePoint(const ve::Vec2& p, int angle)
{
    const ve::Vec2 centre = Globaldef::PosCenter();
    const float w = 2.0f * centre.x;
    const float h = 2.0f * centre.y;
    const int a = (angle + 360) % 360;
    const float t = static_cast<float>(std::tan(a * kPi / 180.0));
    if (a == 0) {
        return ve::Vec2(w, p.y);
    }
    if (a == 90) {
        return ve::Vec2(p.x, h);
    }
    if (a == 180) {
        return ve::Vec2(0.0f, p.y);
    }
    if (a == 270) {
        return ve::Vec2(p.x, 0.0f);
    }
    // Right border for the right half-plane, left border for the left one;
    // a ray that leaves through the top or bottom first meets that instead.
    const float edgeX = (a < 90 || a > 270) ? w : 0.0f;
    const float y = p.y + (edgeX - p.x) * t;
    if (a < 180) {
        if (y > h) {
            return ve::Vec2(p.x + (h - p.y) / t, h);
        }
    } else if (y < 0.0f) {
        return ve::Vec2(p.x + (0.0f - p.y) / t, 0.0f);
    }
    return ve::Vec2(edgeX, y);
}

ve::Vec2 TouchHelper::GetAngleRangePoint(const ve::Vec2& p, int angle, int radius)
{
    const double a = ((angle + 360) % 360) * kPi / 180.0;
    return ve::Vec2(static_cast<float>(p.x + radius * std::cos(a)), static_cast<float>(p.y + radius * std::sin(a)));
}

float TouchHelper::Area(const ve::Vec2& a, const ve::Vec2& b, const ve::Vec2& c)
{
    const float d = Distance(a, b);
    const float e = Distance(a, c);
    const float f = Distance(b, c);
    const float s = (d + e + f) / 2.0f;
    return std::sqrt(s * (s - d) * (s - e) * (s - f));
}

bool TouchHelper::IsInTriangle(const ve::Vec2& p, const ve::Vec2& a, const ve::Vec2& b, const ve::Vec2& c)
{
    return Area(p, b, c) + Area(a, p, c) + Area(a, b, p) <= Area(a, b, c) + 1.0f;
}
