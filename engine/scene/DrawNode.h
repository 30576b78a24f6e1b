// A node that draws shapes recorded in its own space: lines, polygons, circles,
// rectangles and dots, through the renderer's colour primitives with the node's
// transform. The static draw* calls do the same at once, for nodes with their own draw.
#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace ve {

class Renderer;

// Main thread only. Shapes are kept until clear() and drawn, in the order they were
// added, every frame. Widths and radii are in node units (scaled with the node).
// Colours are multiplied by the node's displayed opacity.
class DrawNode : public Node {
public:
    static DrawNode* create();

    // A straight line `width` wide (at least one pixel on screen).
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color, float width = 1.0f);
    // A line `radius` to each side with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // Outline through the points, closed back to the first when `closed`.
    void drawPoly(const std::vector<Vec2>& points, bool closed, const Color4F& color, float width = 1.0f);
    // Filled polygon (convex or not) with an optional border (borderWidth 0 = none).
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth = 0.0f,
                     const Color4F& border = Color4F(0, 0, 0, 0));
    void drawSolidPoly(const std::vector<Vec2>& points, const Color4F& fill) { drawPolygon(points, fill); }
    // Circle outline of `segments` sides starting at `angle` radians, with a radius line
    // from the centre to the start when `lineToCenter`.
    void drawCircle(const Vec2& center, float radius, float angle, int segments, bool lineToCenter,
                    const Color4F& color, float width = 1.0f);
    void drawSolidCircle(const Vec2& center, float radius, float angle, int segments, const Color4F& color);
    // Axis-aligned rectangle between two corners (in node space), outline or filled.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color, float width = 1.0f);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // A filled disc.
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    // Forgets every shape.
    void clear();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t parentOpacity) override;

    // Immediate forms (points in the space that `transform` maps to the world); for
    // nodes drawing themselves in their own draw. `opacity` scales the colour's alpha.
    static void drawLine(Renderer& r, const AffineTransform& transform, const Vec2& from, const Vec2& to,
                         const Color4F& color, float width = 1.0f, uint8_t opacity = 255);
    static void drawPoly(Renderer& r, const AffineTransform& transform, const Vec2* points, int count, bool closed,
                         const Color4F& color, float width = 1.0f, uint8_t opacity = 255);
    static void drawPolygon(Renderer& r, const AffineTransform& transform, const Vec2* points, int count,
                            const Color4F& fill, float borderWidth, const Color4F& border, uint8_t opacity = 255);
    static void drawCircle(Renderer& r, const AffineTransform& transform, const Vec2& center, float radius, float angle,
                           int segments, bool lineToCenter, bool filled, const Color4F& color, float width = 1.0f,
                           uint8_t opacity = 255);

private:
    enum class Kind { Line, Segment, Poly, Polygon, Circle, SolidCircle };
    struct Shape {
        Kind kind;
        std::vector<Vec2> points;  // line ends, polygon points, or the circle's centre
        Color4F color;
        Color4F border;
        float width = 1.0f;  // line width, border width or segment radius
        float radius = 0.0f;
        float angle = 0.0f;
        int segments = 0;
        bool flag = false;  // closed outline, or circle line to the centre
    };
    std::vector<Shape> shapes_;
};

}  // namespace ve
