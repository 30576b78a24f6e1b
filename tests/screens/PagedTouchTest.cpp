// The paged screens' touch rule: page turns, taps and drags that do nothing, and
// the page layer following the finger and snapping back.
#include <gtest/gtest.h>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "screens/CPagedTouch.h"

namespace {

// Checks CPagedTouch in two steps: first Classify alone, from begin and release points, then a
// whole touch through Began, Moved and Ended with a real layer.
TEST(PagedTouchTest, ReleaseOffsetsGiveTurnsTapsOrNothing)
{
    struct Row {
        float dx, dy;
        CPagedTouch::Result expected;
    };
    // A page turns once the sideways offset passes 40, whatever the height: (-41, 80) still turns.
    // Short of that, only a release near the start is a tap: (20, 20) is about 28 away and taps,
    // (30, -30) is about 42 away and does nothing.
    const Row rows[] = {
        {-39, 0, CPagedTouch::kTap},         {-41, 0, CPagedTouch::kNextPage},  {39, 0, CPagedTouch::kTap},
        {41, 0, CPagedTouch::kPreviousPage}, {-41, 80, CPagedTouch::kNextPage}, {0, 0, CPagedTouch::kTap},
        {0, 50, CPagedTouch::kNothing},      {30, -30, CPagedTouch::kNothing},  {20, 20, CPagedTouch::kTap},
    };
    const ve::Vec2 begin(480, 320);
    for (const Row& row : rows) {
        EXPECT_EQ(CPagedTouch::Classify(begin, ve::Vec2(begin.x + row.dx, begin.y + row.dy)), row.expected)
            << "release at (" << row.dx << ", " << row.dy << ")";
    }
}

TEST(PagedTouchTest, TheLayerFollowsTheDragSidewaysAndSnapsBack)
{
    ve::Node* node = ve::Node::create();
    node->retain();
    ve::Node& layer = *node;
    layer.setPosition(5, 7);
    ve::Touch touch(1);
    touch.setTouchInfo(ve::Vec2(400, 300), ve::Vec2());
    CPagedTouch paged;
    paged.Began(&touch, &layer);
    touch.moveTo(ve::Vec2(350, 340), ve::Vec2());
    paged.Moved(&touch);
    // The layer starts at 5 and the finger moves 350 - 400 = -50, giving -45.
    EXPECT_FLOAT_EQ(layer.getPosition().x, -45);
    EXPECT_FLOAT_EQ(layer.getPosition().y, 7) << "only sideways";

    ve::Touch other(2);
    other.setTouchInfo(ve::Vec2(10, 10), ve::Vec2());
    // This release must not end the drag either, since the first finger still turns the page
    // below.
    EXPECT_EQ(paged.Ended(&other), CPagedTouch::kNothing) << "another finger is not followed";

    EXPECT_EQ(paged.Ended(&touch), CPagedTouch::kNextPage);
    // The layer returns to its own start position, not to 0, even when the page turns.
    EXPECT_FLOAT_EQ(layer.getPosition().x, 5);
    EXPECT_FLOAT_EQ(layer.getPosition().y, 7);
    node->release();
}

}  // namespace
