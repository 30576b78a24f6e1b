/*
 * Draws simple shapes by turning a few stored fields into points or segments on each draw call and
 * handing them to the engine's static DrawNode primitives. The const geometry helpers work in the
 * node's own space, and nodeToWorld travels along to place the result. No geometry is cached
 * between draws, so a setter only has to store its value and call markChanged. The displayed
 * opacity is passed beside the colour instead of being multiplied into it here, and the parent
 * opacity argument of draw stays unused.
 */
#include "ui/Shapes.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/DrawNode.h"
#include "framework/input/TouchHelper.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kCircleStart = 3.14f;
constexpr int kCircleSegments = 400;

// A template so that each factory gets its concrete type back without a cast. The reference from
// new goes to the autorelease pool, so a caller keeping the node must retain it or add it to a
// parent.
template <class T>
T* Autoreleased(T* node)
{
    node->autorelease();
    return node;
}

}  // namespace

// ---- CLine -------------------------------------------------------------------------------

CLine* CLine::CreateInstance(const ve::Vec2& from, const ve::Vec2& to, const ve::Color4B& color, int width)
{
    return Autoreleased(new CLine(from, to, color, width));
}

CLine::CLine(const ve::Vec2& from, const ve::Vec2& to, const ve::Color4B& color, int width)
    : m_color(color), m_from(from), m_to(to), m_width(width)
{
}

std::vector<ve::Vec2> CLine::GetQuad() const
{
    // The clockwise angle in degrees becomes the counter-clockwise angle in radians.
    const float theta = TouchHelper::GetAngle(m_from, m_to) / 180.0f * -kPi;
    // (s, -c) is perpendicular to the direction (cos, sin) and half the width long. The division
    // is done in float, so an odd width keeps its half: 3 gives 1.5.
    const float s = std::sin(theta) * static_cast<float>(m_width) / 2.0f;
    const float c = std::cos(theta) * static_cast<float>(m_width) / 2.0f;
    // The corners run around the band, so the outline does not cross itself. With theta 0 and
    // width 4, s is 0 and c is 2: a line from (0, 0) to (10, 0) gives (0, -2), (0, 2), (10, 2),
    // (10, -2).
    return {ve::Vec2(m_from.x + s, m_from.y - c), ve::Vec2(m_from.x - s, m_from.y + c),
            ve::Vec2(m_to.x - s, m_to.y + c), ve::Vec2(m_to.x + s, m_to.y - c)};
}

void CLine::draw(ve::Renderer& renderer, const ve::AffineTransform& nodeToWorld, uint8_t)
{
    const uint8_t opacity = getDisplayedOpacity();
    if (m_width == 1) {
        ve::DrawNode::drawLine(renderer, nodeToWorld, m_from, m_to, ve::Color4F(m_color), 1.0f, opacity);
        return;
    }
    // Held in a local because the draw call receives a bare pointer into the vector. The count of
    // 4 must match what GetQuad returns.
    const std::vector<ve::Vec2> quad = GetQuad();
    ve::DrawNode::drawPolygon(renderer, nodeToWorld, quad.data(), 4, ve::Color4F(m_color), 0.0f, ve::Color4F(),
                              opacity);
}

// ---- CRect -------------------------------------------------------------------------------

CRect* CRect::CreateInstance(int width, int height, const ve::Color4B& color, bool fill)
{
    return Autoreleased(new CRect(width, height, color, fill));
}

CRect::CRect(int width, int height, const ve::Color4B& color, bool fill)
    : m_width(width), m_height(height), m_fill(fill), m_color(color)
{
}

void CRect::SetSize(int width, int height)
{
    m_width = width;
    m_height = height;
    // Called once, after both fields are stored; the corners need no update, as draw derives them
    // again.
    markChanged();
}

std::vector<ve::Vec2> CRect::GetCorners() const
{
    // The halving happens in int before the cast, which keeps the corners on whole units: a width
    // of 101 gives hw 50, so the box spans -50 to 50.
    const float hw = static_cast<float>(m_width / 2);
    const float hh = static_cast<float>(m_height / 2);
    return {ve::Vec2(-hw, hh), ve::Vec2(hw, hh), ve::Vec2(hw, -hh), ve::Vec2(-hw, -hh)};
}

void CRect::draw(ve::Renderer& renderer, const ve::AffineTransform& nodeToWorld, uint8_t)
{
    const std::vector<ve::Vec2> corners = GetCorners();
    const uint8_t opacity = getDisplayedOpacity();
    if (m_fill) {
        ve::DrawNode::drawPolygon(renderer, nodeToWorld, corners.data(), 4, ve::Color4F(m_color), 0.0f, ve::Color4F(),
                                  opacity);
    } else {
        ve::DrawNode::drawPoly(renderer, nodeToWorld, corners.data(), 4, true, ve::Color4F(m_color), 1.0f, opacity);
    }
}

// ---- CGrid -------------------------------------------------------------------------------

CGrid* CGrid::CreateInstance(int width, int height, int cellWidth, int cellHeight, const ve::Color3B& color)
{
    return Autoreleased(new CGrid(width, height, cellWidth, cellHeight, color));
}

CGrid::CGrid(int width, int height, int cellWidth, int cellHeight, const ve::Color3B& color)
    : m_width(width), m_height(height), m_cellWidth(cellWidth), m_cellHeight(cellHeight), m_color(color)
{
}

bool CGrid::IsIn(const ve::Vec2& point, int* column, int* row) const
{
    // Only the node's position is subtracted, so scale and rotation play no part in the test.
    const int dx = static_cast<int>(point.x - getPositionX());
    const int dy = static_cast<int>(point.y - getPositionY());
    // The far edges are exclusive. With width 100 and cell width 30, dx 99 is inside and lands in
    // column 99 / 30 = 3, a partial cell 10 wide, while dx 100 is outside.
    if (dx < 0 || dy < 0 || dx >= m_width || dy >= m_height) return false;
    // Without positive cells there is no cell to be in (and nothing to divide by).
    if (m_cellWidth <= 0 || m_cellHeight <= 0) return false;
    if (column != nullptr && row != nullptr) {
        *column = dx / m_cellWidth;
        *row = dy / m_cellHeight;
    }
    return true;
}

std::vector<ShapeSegment> CGrid::GetLines() const
{
    std::vector<ShapeSegment> lines;
    const float w = static_cast<float>(m_width);
    const float h = static_cast<float>(m_height);
    // Steps of zero or less would never pass the end: no lines in that direction.
    if (m_cellWidth > 0) {
        // The counter is wider than int so that the last step past a width near the int limit
        // cannot overflow. Width 100 with cell 30 gives lines at 0, 30, 60 and 90 and none at 100;
        // width 90 ends with a line on its edge.
        for (long long x = 0; x <= m_width; x += m_cellWidth) {
            const float fx = static_cast<float>(x);
            lines.push_back({ve::Vec2(fx, 0.0f), ve::Vec2(fx, h)});
        }
    }
    if (m_cellHeight > 0) {
        for (long long y = 0; y <= m_height; y += m_cellHeight) {
            const float fy = static_cast<float>(y);
            lines.push_back({ve::Vec2(0.0f, fy), ve::Vec2(w, fy)});
        }
    }
    return lines;
}

void CGrid::draw(ve::Renderer& renderer, const ve::AffineTransform& nodeToWorld, uint8_t)
{
    const ve::Color4F color(ve::Color4B(m_color.r, m_color.g, m_color.b, 160));
    const uint8_t opacity = getDisplayedOpacity();
    for (const ShapeSegment& line : GetLines()) {
        ve::DrawNode::drawLine(renderer, nodeToWorld, line.from, line.to, color, 1.0f, opacity);
    }
}

// ---- CCircle -----------------------------------------------------------------------------

CCircle* CCircle::CreateInstance(int radius, const ve::Color4B& color, bool fill)
{
    return Autoreleased(new CCircle(radius, color, fill));
}

CCircle::CCircle(int radius, const ve::Color4B& color, bool fill) : m_radius(radius), m_fill(fill), m_color(color) {}

void CCircle::draw(ve::Renderer& renderer, const ve::AffineTransform& nodeToWorld, uint8_t)
{
    // The centre is the node's own origin, and the segment count is the same for every radius.
    ve::DrawNode::drawCircle(renderer, nodeToWorld, ve::Vec2(0.0f, 0.0f), static_cast<float>(m_radius), kCircleStart,
                             kCircleSegments, false, m_fill, ve::Color4F(m_color), 1.0f, getDisplayedOpacity());
}

// ---- CFrame ------------------------------------------------------------------------------

CFrame* CFrame::CreateInstance(int width, int height, int sides, const ve::Color4B& color)
{
    return Autoreleased(new CFrame(width, height, sides, color));
}

CFrame::CFrame(int width, int height, int sides, const ve::Color4B& color)
    : m_width(width), m_height(height), m_sides(sides), m_color(color)
{
}

// Bits outside the given mask keep their state: from LEFT | TOP (3), enabling TOP | RIGHT (6)
// gives 7, and then disabling TOP gives 5.
void CFrame::Enable(int sides, bool on)
{
    if (on) {
        m_sides |= sides;
    } else {
        m_sides &= ~sides;
    }
    markChanged();
}

std::vector<ShapeSegment> CFrame::GetSegments() const
{
    // Same integer halves as CRect::GetCorners, so a frame and a box of equal size share their
    // edges.
    const float hw = static_cast<float>(m_width / 2);
    const float hh = static_cast<float>(m_height / 2);
    std::vector<ShapeSegment> sides;
    // Each side is tested on its own bit, so any combination works; a mask of 0 yields an empty
    // list and draw does nothing.
    if (m_sides & LEFT) sides.push_back({ve::Vec2(-hw, -hh), ve::Vec2(-hw, hh)});
    if (m_sides & RIGHT) sides.push_back({ve::Vec2(hw, -hh), ve::Vec2(hw, hh)});
    if (m_sides & TOP) sides.push_back({ve::Vec2(-hw, hh), ve::Vec2(hw, hh)});
    if (m_sides & BOTTOM) sides.push_back({ve::Vec2(-hw, -hh), ve::Vec2(hw, -hh)});
    return sides;
}

void CFrame::draw(ve::Renderer& renderer, const ve::AffineTransform& nodeToWorld, uint8_t)
{
    const uint8_t opacity = getDisplayedOpacity();
    for (const ShapeSegment& side : GetSegments()) {
        ve::DrawNode::drawLine(renderer, nodeToWorld, side.from, side.to, ve::Color4F(m_color), 1.0f, opacity);
    }
}

// ---- CPolygon ----------------------------------------------------------------------------

CPolygon* CPolygon::CreateInstance(const std::vector<ve::Vec2>& points, const ve::Color4B& color, bool fill)
{
    return Autoreleased(new CPolygon(points, color, fill));
}

// The points are copied, so the caller's vector may change or go away afterwards; SetPoints is the
// way to alter the shape.
CPolygon::CPolygon(const std::vector<ve::Vec2>& points, const ve::Color4B& color, bool fill)
    : m_fill(fill), m_color(color), m_points(points)
{
}

void CPolygon::draw(ve::Renderer& renderer, const ve::AffineTransform& nodeToWorld, uint8_t)
{
    // Checked at draw time because both the constructor and SetPoints accept a list of any length,
    // including an empty one.
    if (m_points.size() < 3) return;
    ve::DrawNode::drawPolygon(renderer, nodeToWorld, m_points.data(), static_cast<int>(m_points.size()),
                              ve::Color4F(m_color), 0.0f, ve::Color4F(), getDisplayedOpacity());
}
