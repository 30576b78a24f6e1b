// Shape nodes drawn with the renderer's colour primitives instead of a picture:
// CLine, CRect, CGrid, CCircle, CFrame and CPolygon.
//
// Coordinates are in the node's own space. The content size stays (0, 0) and the
// anchor is the plain node's, so the box-like shapes are centred on the node's
// position and the grid starts at it. The shapes draw every frame from their fields;
// their setters tell the engine when those change.
// Every factory returns a new autoreleased node (never null). Main thread only.
#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

// One straight stroke of a shape's outline, in the shape's own space.
struct ShapeSegment {
    ve::Vec2 from;
    ve::Vec2 to;
};

// A line from one point to another; width 1 strokes it, a wider one fills the
// segment widened by half the width on each side.
class CLine : public ve::Node {
public:
    static CLine* CreateInstance(const ve::Vec2& from, const ve::Vec2& to, const ve::Color4B& color, int width);
    CLine(const ve::Vec2& from, const ve::Vec2& to, const ve::Color4B& color, int width);

    void SetColor(const ve::Color4B& color)
    {
        m_color = color;
        markChanged();
    }
    // The filled band for a width other than 1, corners in drawing order:
    // (from + n), (from - n), (to - n), (to + n), n being the half-width normal.
    std::vector<ve::Vec2> GetQuad() const;

    void draw(ve::Renderer& renderer, const ve::AffineTransform& nodeToWorld, uint8_t parentOpacity) override;

private:
    ve::Color4B m_color;
    ve::Vec2 m_from;
    ve::Vec2 m_to;
    int m_width;
};

// A box centred on the node: an outline, or filled.
class CRect : public ve::Node {
public:
    static CRect* CreateInstance(int width, int height, const ve::Color4B& color, bool fill);
    CRect(int width, int height, const ve::Color4B& color, bool fill);

    void SetColor(const ve::Color4B& color)
    {
        m_color = color;
        markChanged();
    }
    void SetSize(int width, int height);
    void SetFill(bool fill)
    {
        m_fill = fill;
        markChanged();
    }
    int GetW() const { return m_width; }
    int GetH() const { return m_height; }
    bool IsFill() const { return m_fill; }
    const ve::Color4B& GetColor() const { return m_color; }
    // (-hw, hh), (hw, hh), (hw, -hh), (-hw, -hh) with hw, hh the integer halves.
    std::vector<ve::Vec2> GetCorners() const;

    void draw(ve::Renderer& renderer, const ve::AffineTransform& nodeToWorld, uint8_t parentOpacity) override;

private:
    int m_width;
    int m_height;
    bool m_fill;
    ve::Color4B m_color;
};

// Grid lines from the node's origin: vertical lines every cell width while x <= width,
// then horizontal lines every cell height while y <= height, in the colour at alpha 160.
// A cell size of zero or less draws no lines in that direction and no point is inside.
class CGrid : public ve::Node {
public:
    static CGrid* CreateInstance(int width, int height, int cellWidth, int cellHeight, const ve::Color3B& color);
    CGrid(int width, int height, int cellWidth, int cellHeight, const ve::Color3B& color);

    // Whether a point of the parent's space lies on the grid; when both out pointers
    // are given, they receive the cell's column and row. With one missing neither is
    // written.
    bool IsIn(const ve::Vec2& point, int* column, int* row) const;
    // The lines drawn, vertical ones first.
    std::vector<ShapeSegment> GetLines() const;

    void draw(ve::Renderer& renderer, const ve::AffineTransform& nodeToWorld, uint8_t parentOpacity) override;

private:
    int m_width;
    int m_height;
    int m_cellWidth;
    int m_cellHeight;
    ve::Color3B m_color;
};

// A circle centred on the node: outline (no line to the centre) or filled.
class CCircle : public ve::Node {
public:
    static CCircle* CreateInstance(int radius, const ve::Color4B& color, bool fill);
    CCircle(int radius, const ve::Color4B& color, bool fill);

    void SetColor(const ve::Color4B& color)
    {
        m_color = color;
        markChanged();
    }
    void SetR(int radius)
    {
        m_radius = radius;
        markChanged();
    }
    void SetFill(bool fill)
    {
        m_fill = fill;
        markChanged();
    }
    int GetR() const { return m_radius; }
    bool IsFill() const { return m_fill; }

    void draw(ve::Renderer& renderer, const ve::AffineTransform& nodeToWorld, uint8_t parentOpacity) override;

private:
    int m_radius;
    bool m_fill;
    ve::Color4B m_color;
};

// Chosen sides of a box centred on the node, as lines.
class CFrame : public ve::Node {
public:
    // Side bits.
    enum { LEFT = 1, TOP = 2, RIGHT = 4, BOTTOM = 8 };

    static CFrame* CreateInstance(int width, int height, int sides, const ve::Color4B& color);
    CFrame(int width, int height, int sides, const ve::Color4B& color);

    void SetColor(const ve::Color4B& color)
    {
        m_color = color;
        markChanged();
    }
    // Replaces the side mask.
    void Set(int sides)
    {
        m_sides = sides;
        markChanged();
    }
    // Sets the given side bits when on, clears them otherwise.
    void Enable(int sides, bool on);
    int GetSides() const { return m_sides; }
    // The sides drawn, in the order left, right, top, bottom.
    std::vector<ShapeSegment> GetSegments() const;

    void draw(ve::Renderer& renderer, const ve::AffineTransform& nodeToWorld, uint8_t parentOpacity) override;

private:
    int m_width;
    int m_height;
    int m_sides;
    ve::Color4B m_color;
};

// A solid polygon through the points in order. The fill flag is kept but not used
// for drawing: a polygon is always drawn solid. Fewer than three points draw nothing.
class CPolygon : public ve::Node {
public:
    static CPolygon* CreateInstance(const std::vector<ve::Vec2>& points, const ve::Color4B& color, bool fill);
    CPolygon(const std::vector<ve::Vec2>& points, const ve::Color4B& color, bool fill);

    void SetColor(const ve::Color4B& color)
    {
        m_color = color;
        markChanged();
    }
    void SetFill(bool fill)
    {
        m_fill = fill;
        markChanged();
    }
    void SetPoints(const std::vector<ve::Vec2>& points)
    {
        m_points = points;
        markChanged();
    }
    const std::vector<ve::Vec2>& GetPoints() const { return m_points; }

    void draw(ve::Renderer& renderer, const ve::AffineTransform& nodeToWorld, uint8_t parentOpacity) override;

private:
    bool m_fill;
    ve::Color4B m_color;
    std::vector<ve::Vec2> m_points;
};
