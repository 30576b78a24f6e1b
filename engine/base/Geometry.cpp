/*
 * Computes rectangle overlaps and unions, and composes, inverts and applies affine transforms. The
 * local-space helpers all go through concat, so its argument order decides what they mean.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace ve {

const Vec2 Vec2::ZERO{0.f, 0.f};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Size Size::ZERO{0.f, 0.f};
const Rect Rect::ZERO{0.f, 0.f, 0.f, 0.f};
const AffineTransform AffineTransform::IDENTITY{};

Rect Rect::intersection(const Rect& r) const
{
    float x0 = std::max(getMinX(), r.getMinX());
    float y0 = std::max(getMinY(), r.getMinY());
    float x1 = std::min(getMaxX(), r.getMaxX());
    float y1 = std::min(getMaxY(), r.getMaxY());
    // Rectangles that only share an edge give the zero rectangle here, although intersectsRect
    // reports them as touching.
    if (x1 <= x0 || y1 <= y0) return Rect::ZERO;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Empty rectangles are not skipped: a union with Rect::ZERO stretches to include the origin.
Rect Rect::unionWithRect(const Rect& r) const
{
    float x0 = std::min(getMinX(), r.getMinX());
    float y0 = std::min(getMinY(), r.getMinY());
    float x1 = std::max(getMaxX(), r.getMaxX());
    float y1 = std::max(getMaxY(), r.getMaxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect AffineTransform::apply(const Rect& r) const
{
    // All four corners are needed, since after a rotation or a flip any of them can be the extreme
    // one.
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMaxX(), r.getMaxY())), apply(Vec2(r.getMinX(), r.getMaxY()))};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Order matters: scaling by 2 and then moving by 10 takes x = 3 to 16, the other order to 26.
AffineTransform AffineTransform::concat(const AffineTransform& t1, const AffineTransform& t2)
{
    // t2 applied to the result of t1.
    return AffineTransform(t2.a * t1.a + t2.c * t1.b, t2.b * t1.a + t2.d * t1.b, t2.a * t1.c + t2.c * t1.d,
                           t2.b * t1.c + t2.d * t1.d, t2.a * t1.tx + t2.c * t1.ty + t2.tx,
                           t2.b * t1.tx + t2.d * t1.ty + t2.ty);
}

AffineTransform AffineTransform::invert() const
{
    float det = a * d - b * c;
    // Only a determinant of exactly 0 counts as singular.
    if (det == 0.f) return IDENTITY;
    float inv = 1.f / det;
    return AffineTransform(d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv);
}

AffineTransform AffineTransform::translated(float x, float y) const
{
    // The new step goes first, so it is measured in local units: translated(5, 0) on a transform
    // that scales by 2 moves the result by 10.
    return concat(AffineTransform(1, 0, 0, 1, x, y), *this);
}

AffineTransform AffineTransform::scaled(float sx, float sy) const
{
    return concat(AffineTransform(sx, 0, 0, sy, 0, 0), *this);
}

AffineTransform AffineTransform::rotated(float radians) const
{
    float s = std::sin(radians), co = std::cos(radians);
    return concat(AffineTransform(co, s, -s, co, 0, 0), *this);
}

}  // namespace ve
