// Drawn shapes: their geometry, the grid's hit test, and what reaches the frame.
#include "ui/Shapes.h"

#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"

using ui_test::UiScene;

namespace {

const ve::Color4B kRed(255, 0, 0, 255);

// Uses wide limits and not an exact match, so an edge pixel that is slightly blended still counts.
// Alpha has to be high too.
bool IsRed(const ve::Color4B& c) { return c.r > 200 && c.g < 50 && c.b < 50 && c.a > 200; }

}  // namespace

TEST(Shapes, RectCornersUseIntegerHalves)
{
    // Odd sizes show the rounding: 101 / 2 = 50 and 51 / 2 = 25 in integer division, so the
    // corners span 100 x 50.
    CRect* rect = CRect::CreateInstance(101, 51, kRed, false);
    const std::vector<ve::Vec2> corners = rect->GetCorners();
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[0], ve::Vec2(-50, 25)) << "top-left first";
    EXPECT_EQ(corners[2], ve::Vec2(50, -25)) << "a 101 x 51 box spans -50..50 by -25..25";
    rect->SetSize(20, 10);
    EXPECT_EQ(rect->GetW(), 20);
    EXPECT_EQ(rect->GetH(), 10);
    EXPECT_EQ(rect->getContentSize(), ve::Size(0, 0)) << "shapes keep an empty content size";
}

TEST(Shapes, FrameSidesFollowTheMask)
{
    // The sides are bits: left is 1, top is 2 and right is 4, so this mask is 5.
    CFrame* frame = CFrame::CreateInstance(40, 20, CFrame::LEFT | CFrame::RIGHT, kRed);
    std::vector<ShapeSegment> sides = frame->GetSegments();
    ASSERT_EQ(sides.size(), 2u) << "mask 5 draws left and right only";
    // The left side runs upwards from the bottom corner, and the right side also ends at its top
    // corner.
    EXPECT_EQ(sides[0].from, ve::Vec2(-20, -10));
    EXPECT_EQ(sides[1].to, ve::Vec2(20, 10));
    // Switching a side changes its own bit only: 5 with 2 added is 7, and 7 without 1 is 6.
    frame->Enable(CFrame::TOP, true);
    EXPECT_EQ(frame->GetSides(), 7) << "Enable(2, true) adds the top";
    frame->Enable(CFrame::LEFT, false);
    EXPECT_EQ(frame->GetSides(), 6) << "Enable(1, false) removes the left";
    sides = frame->GetSegments();
    ASSERT_EQ(sides.size(), 2u);
    // The segments come in a fixed drawing order that does not follow the bit values: right (4) is
    // listed before top (2).
    EXPECT_EQ(sides[1].from, ve::Vec2(-20, 10)) << "right before top";
}

TEST(Shapes, WideLineIsTheWidenedSegment)
{
    // A width of 4 puts the corners 2 to each side of the segment, and the ends are not
    // lengthened: x stays within 0..10.
    CLine* line = CLine::CreateInstance(ve::Vec2(0, 0), ve::Vec2(10, 0), kRed, 4);
    const std::vector<ve::Vec2> quad = line->GetQuad();
    // The corners go round the outline in order. Swapping two of them would make the quad cross
    // itself.
    const ve::Vec2 expected[4] = {{0, -2}, {0, 2}, {10, 2}, {10, -2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quad[i].x, expected[i].x, 1e-4) << "corner " << i;
        EXPECT_NEAR(quad[i].y, expected[i].y, 1e-4) << "corner " << i;
    }
}

TEST(Shapes, GridLinesAndHitTest)
{
    CGrid* grid = CGrid::CreateInstance(100, 60, 20, 20, ve::Color3B(0, 255, 0));
    // The grid's position is its lower-left corner, so it covers 200..300 by 100..160 on the
    // scene.
    grid->setPosition(200, 100);
    const std::vector<ShapeSegment> lines = grid->GetLines();
    int vertical = 0;
    // A line is vertical when both ends share the same x; the remaining lines are taken to be
    // horizontal.
    for (const ShapeSegment& l : lines) vertical += l.from.x == l.to.x ? 1 : 0;
    // One more line than cells: 100 / 20 + 1 = 6 across, and 60 / 20 + 1 = 4 up.
    EXPECT_EQ(vertical, 6) << "x = 0, 20, ..., 100";
    EXPECT_EQ(static_cast<int>(lines.size()) - vertical, 4) << "y = 0, 20, 40, 60";

    struct Case {
        ve::Vec2 point;
        bool inside;
        int column, row;
    };
    // (245, 130) is (45, 30) from the corner, which is column 2 and row 1 in cells of 20. The
    // right and top edges are outside, while a point half a unit left of the grid still counts as
    // column 0 and one two units left does not.
    const Case cases[] = {
        {{245, 130}, true, 2, 1},  {{200, 100}, true, 0, 0},  {{299.9f, 159.9f}, true, 4, 2},
        {{300, 100}, false, 0, 0}, {{250, 160}, false, 0, 0}, {{199.5f, 100}, true, 0, 0},
        {{198, 100}, false, 0, 0},
    };
    for (const Case& c : cases) {
        int column = -1, row = -1;
        EXPECT_EQ(grid->IsIn(c.point, &column, &row), c.inside) << "point " << c.point.x << "," << c.point.y;
        // Column and row are compared for hits only; the test makes no demand on them for a miss.
        if (c.inside) {
            EXPECT_EQ(column, c.column) << "column at " << c.point.x;
            EXPECT_EQ(row, c.row) << "row at " << c.point.y;
        }
    }
    // The start value -1 is no valid cell, so it shows whether anything was written. The hit
    // itself is still reported when a pointer is null.
    int column = -1, row = -1;
    EXPECT_TRUE(grid->IsIn(ve::Vec2(245, 130), &column, nullptr));
    EXPECT_EQ(column, -1) << "with one pointer missing neither is written";
    EXPECT_TRUE(grid->IsIn(ve::Vec2(245, 130), nullptr, &row));
    EXPECT_EQ(row, -1) << "with one pointer missing neither is written";
}

TEST(Shapes, GridWithoutPositiveCellsDrawsNothingAndHoldsNothing)
{
    CGrid* grid = CGrid::CreateInstance(100, 60, 0, -5, ve::Color3B(0, 255, 0));
    EXPECT_TRUE(grid->GetLines().empty()) << "a zero or negative step draws no lines (and never loops)";
    int column = -1, row = -1;
    // The point lies within the 100 x 60 area, so the refusal is due to the cell size and not to
    // the place.
    EXPECT_FALSE(grid->IsIn(ve::Vec2(10, 10), &column, &row)) << "no cell to be in";
}

// Adds a real scene for the shapes that have to be drawn; the geometry tests above need none and
// use plain TEST.
class ShapesDrawn : public UiScene {};

TEST_F(ShapesDrawn, FilledAndOutlinedShapesReachTheFrame)
{
    CRect* box = CRect::CreateInstance(40, 40, kRed, true);
    box->setPosition(100, 100);
    // With a radius of 30 the outline crosses the row y = 100 at x = 330. The check accepts 329 as
    // well, because the rasteriser may settle on either pixel.
    CCircle* ring = CCircle::CreateInstance(30, kRed, false);
    ring->setPosition(300, 100);
    CPolygon* polygon = CPolygon::CreateInstance({ve::Vec2(-20, -20), ve::Vec2(20, -20), ve::Vec2(0, 20)}, kRed, false);
    polygon->setPosition(500, 100);
    CPolygon* pair = CPolygon::CreateInstance({ve::Vec2(-20, -20), ve::Vec2(20, 20)}, kRed, true);
    pair->setPosition(700, 100);
    // The casts give the list one element type; the four classes differ, and a braced list in a
    // range-for cannot be deduced from mixed pointers.
    for (ve::Node* n : {static_cast<ve::Node*>(box), static_cast<ve::Node*>(ring), static_cast<ve::Node*>(polygon),
                        static_cast<ve::Node*>(pair)})
        scene->addChild(n);
    // Pixels can only be read once a frame has been drawn with the shapes on the scene.
    Step();

    EXPECT_TRUE(IsRed(PixelAt(100, 100))) << "a filled box covers its centre";
    EXPECT_FALSE(IsRed(PixelAt(300, 100))) << "an outlined circle leaves its centre empty";
    EXPECT_TRUE(IsRed(PixelAt(330, 100)) || IsRed(PixelAt(329, 100))) << "its outline is drawn";
    // (500, 95) is 5 below the polygon's origin, well inside the triangle and away from its edges,
    // so an outline alone would not colour it.
    EXPECT_TRUE(IsRed(PixelAt(500, 95))) << "a polygon with fill clear is still drawn solid";
    // The sample is the midpoint between the two points, where even a thin line joining them would
    // show.
    EXPECT_FALSE(IsRed(PixelAt(700, 100))) << "two points draw nothing";
}
