/*
 * Records shapes in a draw node, paints them into a 100 x 100 frame buffer and reads single pixels
 * back to see what got covered. The fixture owns the renderer and a reference to the node; a test
 * adds shapes in design units, calls render() and samples with at(). Shapes stay stored in the
 * node between renders, so a test can change the transform or opacity and draw again. The static
 * drawPolygon is the exception: it paints straight into the renderer.
 */
#include "engine/scene/DrawNode.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"

namespace {

const ve::Color4F kRed(1, 0, 0, 1);
const ve::Color4F kGreen(0, 1, 0, 1);
const ve::Color4F kBlue(0, 0, 1, 1);
const ve::Color4B kClear(0, 0, 0, 0);

// A frame buffer whose design space is its pixel grid, y up.
class DrawNodeTest : public ::testing::Test {
protected:
    static constexpr int kSize = 100;
    void SetUp() override
    {
        renderer.setFrameBufferSize(kSize, kSize);
        // Maps design y to 100 - y, so design (10, 10) lands at frame (10, 90) and the buffer's
        // row 0 is the top of the design space.
        renderer.setDesignToFrame(ve::AffineTransform(1, 0, 0, -1, 0, kSize));
        renderer.clear(kClear);
        node = ve::DrawNode::create();
        // No parent holds the node, so the fixture keeps its own reference until TearDown gives it
        // back.
        node->retain();
    }
    void TearDown() override { node->release(); }
    void render()
    {
        // Without this wipe a second render() in the same test would blend over the first picture.
        renderer.clear(kClear);
        node->visit(renderer, ve::AffineTransform::IDENTITY, 255);
    }
    // The pixel whose centre is at design (x + 0.5, y + 0.5).
    ve::Color4B at(int x, int y) const { return renderer.pixelAt(x, kSize - 1 - y); }

    ve::Renderer renderer;
    ve::DrawNode* node = nullptr;
};

TEST_F(DrawNodeTest, FilledShapesCoverTheirAreaOnly)
{
    node->drawSolidRect(ve::Vec2(10, 10), ve::Vec2(30, 20), kRed);
    node->drawSolidCircle(ve::Vec2(70, 70), 10, 0, 40, kGreen);
    node->drawDot(ve::Vec2(20, 80), 4, kBlue);
    render();
    EXPECT_EQ(at(20, 15), ve::Color4B(255, 0, 0, 255)) << "inside the rectangle";
    EXPECT_EQ(at(35, 15), kClear) << "right of the rectangle";
    EXPECT_EQ(at(20, 22), kClear) << "above the rectangle";
    EXPECT_EQ(at(70, 70), ve::Color4B(0, 255, 0, 255)) << "the circle's centre";
    EXPECT_EQ(at(77, 70), ve::Color4B(0, 255, 0, 255)) << "inside the circle's edge";
    // The pixel centre (78.5, 78.5) is 8.5 from the circle's centre on both axes: inside the
    // bounding square, which ends at 80, but about 12 away and so beyond the radius of 10.
    EXPECT_EQ(at(78, 78), kClear) << "the square's corner outside the circle";
    EXPECT_EQ(at(20, 80), ve::Color4B(0, 0, 255, 255)) << "the dot";
}

TEST_F(DrawNodeTest, OutlinesLeaveTheInsideEmpty)
{
    node->drawRect(ve::Vec2(10, 10), ve::Vec2(50, 50), kRed, 2);
    node->drawCircle(ve::Vec2(75, 75), 15, 0, 60, true, kGreen, 2);
    render();
    EXPECT_EQ(at(10, 30), ve::Color4B(255, 0, 0, 255)) << "the left side";
    EXPECT_EQ(at(30, 50), ve::Color4B(255, 0, 0, 255)) << "the top side";
    EXPECT_EQ(at(30, 30), kClear) << "the rectangle's inside";
    EXPECT_EQ(at(60, 75), ve::Color4B(0, 255, 0, 255)) << "the circle's left edge";
    EXPECT_EQ(at(75, 82), kClear) << "the circle's inside";
    // The line is 2 wide around y = 75 and this pixel's centre is at 75.5. The pixel checked
    // before it is 7.5 higher, clear of both line and ring.
    EXPECT_EQ(at(82, 75), ve::Color4B(0, 255, 0, 255)) << "the line from the centre to the start angle";
}

TEST_F(DrawNodeTest, LinesAndSegmentsHaveTheirWidth)
{
    node->drawLine(ve::Vec2(10, 20), ve::Vec2(90, 20), kRed, 4);
    node->drawSegment(ve::Vec2(20, 60), ve::Vec2(80, 60), 5, kBlue);
    render();
    EXPECT_EQ(at(50, 21), ve::Color4B(255, 0, 0, 255)) << "within half the width of the line";
    EXPECT_EQ(at(50, 24), kClear) << "beyond half the width";
    EXPECT_EQ(at(50, 64), ve::Color4B(0, 0, 255, 255)) << "within the segment's radius";
    // x = 16.5 is left of the segment's start at 20 but only 3.5 from it, so the radius of 5 must
    // reach past the end point too.
    EXPECT_EQ(at(16, 60), ve::Color4B(0, 0, 255, 255)) << "the segment's round end";
    EXPECT_EQ(at(50, 67), kClear) << "beyond the radius";
}

TEST_F(DrawNodeTest, DrawsWithTheNodeTransformAndOpacity)
{
    node->drawSolidRect(ve::Vec2(0, 0), ve::Vec2(10, 10), kRed);
    // Scale and position turn the recorded 0..10 square into 40..60 on both axes.
    node->setPosition(40, 40);
    node->setScale(2);
    render();
    EXPECT_EQ(at(45, 45), ve::Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(58, 58), ve::Color4B(255, 0, 0, 255)) << "scaled twice as large";
    EXPECT_EQ(at(38, 45), kClear) << "moved by the position";

    node->setOpacity(128);
    render();
    EXPECT_NEAR(at(45, 45).a, 128, 1) << "the node's opacity fades the shape";

    node->clear();
    render();
    EXPECT_EQ(at(45, 45), kClear) << "clear forgets every shape";
}

TEST_F(DrawNodeTest, PolygonWithBorderAndImmediateDrawing)
{
    const std::vector<ve::Vec2> triangle = {ve::Vec2(10, 10), ve::Vec2(50, 10), ve::Vec2(30, 40)};
    node->drawPolygon(triangle, kGreen, 2, kRed);
    render();
    EXPECT_EQ(at(30, 20), ve::Color4B(0, 255, 0, 255)) << "filled inside";
    // This centre lies 0.5 inside the base edge, where the fill reaches too, so red here means the
    // border is painted over the fill.
    EXPECT_EQ(at(30, 10), ve::Color4B(255, 0, 0, 255)) << "border on the base";
    EXPECT_EQ(at(12, 35), kClear) << "outside";

    renderer.clear(kClear);
    const ve::Vec2 square[4] = {ve::Vec2(-5, -5), ve::Vec2(5, -5), ve::Vec2(5, 5), ve::Vec2(-5, 5)};
    // The square of -5..5 moves by (70, 70) and covers 65..75 at once, with no visit of the node;
    // x = 77.5 stays clear.
    ve::DrawNode::drawPolygon(renderer, ve::AffineTransform(1, 0, 0, 1, 70, 70), square, 4, kBlue, 0, kBlue);
    EXPECT_EQ(at(72, 68), ve::Color4B(0, 0, 255, 255)) << "immediate drawing applies the given transform";
    EXPECT_EQ(at(77, 70), kClear);
}

}  // namespace
