#pragma once
// Points, sizes, rectangles and 2D affine transforms. Plain values; any thread.
//
// Coordinates are design units with y up and the origin at the bottom-left,
// unless a call says otherwise.

#include <cmath>

namespace ve {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    Vec2& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    /** Unit vector in the same direction; (0, 0) stays (0, 0). */
    Vec2 getNormalized() const
    {
        float l = length();
        return l > 0.f ? Vec2(x / l, y / l) : Vec2();
    }
    /** Angle from the x axis in radians, counter-clockwise, in (-pi, pi]. */
    float getAngle() const { return std::atan2(y, x); }
    /** Whether both coordinates are within epsilon of o's. */
    bool fuzzyEquals(const Vec2& o, float epsilon) const
    {
        return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
    }

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;  // (0.5, 0.5)
};

inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }

    static const Size ZERO;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    /** Inclusive of all four edges. */
    constexpr bool containsPoint(const Vec2& p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    /** True when the rectangles overlap or touch. */
    constexpr bool intersectsRect(const Rect& r) const
    {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    /** The overlap of both rectangles; a zero rectangle when they do not overlap. */
    Rect intersection(const Rect& r) const;
    /** The smallest rectangle holding both. */
    Rect unionWithRect(const Rect& r) const;
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }

    static const Rect ZERO;
};

/**
 * A 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
 */
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float a_, float b_, float c_, float d_, float tx_, float ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_)
    {
    }

    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /** The transformed vector without the translation. */
    constexpr Vec2 applyToVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /** The axis-aligned bounding box of the transformed rectangle. */
    Rect apply(const Rect& r) const;

    /** The transform that applies `first`, then `then`. */
    static AffineTransform concat(const AffineTransform& first, const AffineTransform& then);
    /** The inverse; the identity when this transform is singular. */
    AffineTransform invert() const;
    /** This transform preceded by a translation / scale / rotation (radians,
     *  counter-clockwise) in local space. */
    AffineTransform translated(float x, float y) const;
    AffineTransform scaled(float sx, float sy) const;
    AffineTransform rotated(float radians) const;
    bool isIdentity() const { return a == 1.f && b == 0.f && c == 0.f && d == 1.f && tx == 0.f && ty == 0.f; }
    constexpr bool operator==(const AffineTransform& o) const
    {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }

    static const AffineTransform IDENTITY;
};

}  // namespace ve
