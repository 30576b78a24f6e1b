/*
 * Keeps a list of shapes in node space and replays it, in the order added, each time the node is
 * drawn. The recording methods only append to that list and mark the node changed; the overloads
 * taking a Renderer turn a stored shape into world-space lines and polygons. Opacity and line
 * scaling are applied during the replay, so a stored shape stays valid when the node moves, scales
 * or fades.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace ve {

namespace {

// How much the transform scales lengths (the square root of its area factor), so
// widths given in node units keep their look when the node is scaled.
float lengthScale(const AffineTransform& t) { return std::sqrt(std::fabs(t.a * t.d - t.b * t.c)); }

// Scales alpha only and leaves the colour channels alone: alpha 0.5 at opacity 51 gives 0.5 * 51 /
// 255 = 0.1.
Color4F withOpacity(const Color4F& c, uint8_t opacity)
{
    return Color4F(c.r, c.g, c.b, c.a * static_cast<float>(opacity) / 255.0f);
}

// The first point lies at `angle` and is not repeated at the end, so callers close the outline
// themselves. Fewer than 3 segments are raised to 3. With radius 10 about (0, 0), angle 0 and 4
// segments, the points are close to (10, 0), (0, 10), (-10, 0), (0, -10).
std::vector<Vec2> circlePoints(const Vec2& center, float radius, float angle, int segments)
{
    segments = std::max(3, segments);
    std::vector<Vec2> pts;
    pts.reserve(static_cast<size_t>(segments));
    const float step = 2.0f * static_cast<float>(M_PI) / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float a = angle + step * static_cast<float>(i);
        pts.emplace_back(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
    }
    return pts;
}

std::vector<Vec2> transformed(const AffineTransform& t, const Vec2* points, int count)
{
    std::vector<Vec2> out;
    // A negative count must not reach the cast, where it would become a huge size; the result is
    // then simply empty.
    out.reserve(static_cast<size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) out.push_back(t.apply(points[i]));
    return out;
}

}  // namespace

DrawNode* DrawNode::create()
{
    auto* node = new DrawNode();
    node->autorelease();
    return node;
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color, float width)
{
    Shape s{Kind::Line, {from, to}, color, color};
    s.width = width;
    shapes_.push_back(std::move(s));
    markChanged();
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    Shape s{Kind::Segment, {from, to}, color, color};
    // For a segment the width field holds the radius, half the thickness; draw() doubles it.
    s.width = radius;
    shapes_.push_back(std::move(s));
    markChanged();
}

void DrawNode::drawPoly(const std::vector<Vec2>& points, bool closed, const Color4F& color, float width)
{
    Shape s{Kind::Poly, points, color, color};
    s.width = width;
    // The flag's meaning depends on the kind: closed for a Poly, line to the centre for a Circle.
    s.flag = closed;
    shapes_.push_back(std::move(s));
    markChanged();
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                           const Color4F& border)
{
    Shape s{Kind::Polygon, points, fill, border};
    s.width = borderWidth;
    shapes_.push_back(std::move(s));
    markChanged();
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, int segments, bool lineToCenter,
                          const Color4F& color, float width)
{
    // Only the centre is stored; the outline points are computed anew at each draw.
    Shape s{Kind::Circle, {center}, color, color};
    s.radius = radius;
    s.angle = angle;
    s.segments = segments;
    s.flag = lineToCenter;
    s.width = width;
    shapes_.push_back(std::move(s));
    markChanged();
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, int segments, const Color4F& color)
{
    Shape s{Kind::SolidCircle, {center}, color, color};
    s.radius = radius;
    s.angle = angle;
    s.segments = segments;
    shapes_.push_back(std::move(s));
    markChanged();
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color, float width)
{
    // The corners go round the rectangle in order, so that its edges do not cross.
    drawPoly({origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)}, true, color, width);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    drawPolygon({origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)}, color);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color)
{
    // About one side per half unit of radius, within limits: radius 3 gives 6, raised to 12;
    // radius 20 gives 40; radius 100 gives 200, cut to 64.
    drawSolidCircle(position, radius, 0.0f, std::clamp(static_cast<int>(radius * 2.0f), 12, 64), color);
}

void DrawNode::clear()
{
    if (!shapes_.empty()) markChanged();
    shapes_.clear();
}

// Indexing points[0] and points[1] relies on what the recording methods store: two points for Line
// and Segment, one for both circle kinds. Poly and Polygon take lists of any length, so their
// helpers check the count.
void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t)
{
    const uint8_t opacity = getDisplayedOpacity();
    for (const Shape& s : shapes_) {
        const int n = static_cast<int>(s.points.size());
        switch (s.kind) {
        case Kind::Line: drawLine(renderer, nodeToWorld, s.points[0], s.points[1], s.color, s.width, opacity); break;
        case Kind::Segment: {
            drawLine(renderer, nodeToWorld, s.points[0], s.points[1], s.color, s.width * 2.0f, opacity);
            const int seg = std::clamp(static_cast<int>(s.width * 2.0f), 12, 48);
            // Filled discs at both ends round off the line. With radius 10 the line is 20 wide and
            // each disc has 20 sides.
            drawCircle(renderer, nodeToWorld, s.points[0], s.width, 0, seg, false, true, s.color, 1, opacity);
            drawCircle(renderer, nodeToWorld, s.points[1], s.width, 0, seg, false, true, s.color, 1, opacity);
            break;
        }
        case Kind::Poly: drawPoly(renderer, nodeToWorld, s.points.data(), n, s.flag, s.color, s.width, opacity); break;
        case Kind::Polygon:
            drawPolygon(renderer, nodeToWorld, s.points.data(), n, s.color, s.width, s.border, opacity);
            break;
        case Kind::Circle:
            drawCircle(renderer, nodeToWorld, s.points[0], s.radius, s.angle, s.segments, s.flag, false, s.color,
                       s.width, opacity);
            break;
        case Kind::SolidCircle:
            // The width of 1 has no effect here, since a filled circle is drawn without a border.
            drawCircle(renderer, nodeToWorld, s.points[0], s.radius, s.angle, s.segments, false, true, s.color, 1,
                       opacity);
            break;
        }
    }
}

void DrawNode::drawLine(Renderer& r, const AffineTransform& transform, const Vec2& from, const Vec2& to,
                        const Color4F& color, float width, uint8_t opacity)
{
    const Color4F c = withOpacity(color, opacity);
    if (c.a <= 0.0f) return;
    // Lines never get thinner than 1 after scaling: width 2 at scale 0.25 would be 0.5 and is
    // drawn as 1.
    r.drawLine(transform.apply(from), transform.apply(to), std::max(1.0f, width * lengthScale(transform)), c);
}

void DrawNode::drawPoly(Renderer& r, const AffineTransform& transform, const Vec2* points, int count, bool closed,
                        const Color4F& color, float width, uint8_t opacity)
{
    if (count < 2) return;
    const Color4F c = withOpacity(color, opacity);
    if (c.a <= 0.0f) return;
    const std::vector<Vec2> w = transformed(transform, points, count);
    const float lineWidth = std::max(1.0f, width * lengthScale(transform));
    for (int i = 0; i + 1 < count; ++i) r.drawLine(w[i], w[i + 1], lineWidth, c);
    // With two points the closing line would cover the first one again, which would show in a
    // translucent colour.
    if (closed && count > 2) r.drawLine(w[count - 1], w[0], lineWidth, c);
}

void DrawNode::drawPolygon(Renderer& r, const AffineTransform& transform, const Vec2* points, int count,
                           const Color4F& fill, float borderWidth, const Color4F& border, uint8_t opacity)
{
    if (count < 3) return;
    const std::vector<Vec2> w = transformed(transform, points, count);
    const Color4F f = withOpacity(fill, opacity);
    const Color4F b = withOpacity(border, opacity);
    // A missing or fully transparent border must stay at 0; the minimum of 1 alone would give
    // every polygon a border.
    const float bw = borderWidth > 0.0f && b.a > 0.0f ? std::max(1.0f, borderWidth * lengthScale(transform)) : 0.0f;
    // Either part is enough to go on: a transparent fill with a visible border is still drawn.
    if (f.a <= 0.0f && bw <= 0.0f) return;
    r.drawPolygon(w.data(), count, f, bw, b);
}

void DrawNode::drawCircle(Renderer& r, const AffineTransform& transform, const Vec2& center, float radius, float angle,
                          int segments, bool lineToCenter, bool filled, const Color4F& color, float width,
                          uint8_t opacity)
{
    // Written as a negation so that a NaN radius is turned away along with zero and negative ones.
    if (!(radius > 0.0f)) return;
    // Drawn as a polygon in node space, so a non-uniform scale gives an ellipse.
    const std::vector<Vec2> pts = circlePoints(center, radius, angle, segments);
    const int n = static_cast<int>(pts.size());
    if (filled) {
        drawPolygon(r, transform, pts.data(), n, color, 0.0f, color, opacity);
        return;
    }
    drawPoly(r, transform, pts.data(), n, true, color, width, opacity);
    // pts[0] is the outline point at `angle`, so this spoke shows how far the circle is turned.
    if (lineToCenter) drawLine(r, transform, center, pts[0], color, width, opacity);
}

}  // namespace ve
