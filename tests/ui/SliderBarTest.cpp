// The slider: whole steps of its range from touches handed over by its owner.
#include "ui/CSliderBar.h"

#include <gtest/gtest.h>

#include "engine/input/Touch.h"
#include "tests/ui/UiFixture.h"

using ui_test::AddFrame;
using ui_test::UiScene;

namespace {

// A 200 x 20 bar centred at (300, 100): its left edge at x = 200.
class Slider : public UiScene {
protected:
    // The frames must be in the cache before Make builds a bar. Their 200 units of width set the
    // scale of the numbers below: a range of 4 gives steps of 50.
    void SetUp() override
    {
        UiScene::SetUp();
        AddFrame("progressbar1.png", 200, 20);
        AddFrame("progressbar2.png", 200, 20);
        mark1 = AddFrame("progressmark1.png", 10, 30);
        mark2 = AddFrame("progressmark2.png", 10, 30);
    }
    // The bar covers x 200 to 400 and y 90 to 110, so a value sits at x = 200 + 200 x (value -
    // minimum) / (maximum - minimum).
    CSliderBar* Make(int minimum, int maximum)
    {
        CSliderBar* bar = CSliderBar::CreateInstance(minimum, maximum);
        bar->setPosition(300, 100);
        scene->addChild(bar);
        return bar;
    }
    // Touches handed to the slider by hand, as its owner does.
    ve::Touch* Down(float x, float y, int id = 1)
    {
        ve::Touch* t = new ve::Touch(id);
        t->autorelease();
        // The same point is given twice: with y running up, then with y running down from the top,
        // so y = 100 is also 540.
        t->setTouchInfo(ve::Vec2(x, y), ve::Vec2(x, ui_test::kHeight - y));
        return t;
    }
    // This only changes the touch. The slider learns of it when the test then calls onTouchMoved
    // or onTouchEnded.
    void Move(ve::Touch* t, float x, float y) { t->moveTo(ve::Vec2(x, y), ve::Vec2(x, ui_test::kHeight - y)); }

    ve::SpriteFrame* mark1 = nullptr;
    ve::SpriteFrame* mark2 = nullptr;
};

}  // namespace

TEST_F(Slider, ShowsItsValueWithFillAndThumb)
{
    CSliderBar* bar = Make(0, 4);
    EXPECT_EQ(bar->GetVal(), 0);
    EXPECT_FLOAT_EQ(bar->GetFill()->getTextureRect().size.width, 0) << "a new slider has an empty fill";
    EXPECT_EQ(bar->GetThumb()->getPosition(), ve::Vec2(0, 10)) << "the thumb on the left edge";
    bar->SetVal(4);
    EXPECT_FLOAT_EQ(bar->GetFill()->getTextureRect().size.width, 200) << "the maximum fills the bar";
    EXPECT_EQ(bar->GetFill()->getPosition(), ve::Vec2(100, 10));
    EXPECT_EQ(bar->GetThumb()->getPosition(), ve::Vec2(200, 10)) << "the thumb on the right edge";
    bar->SetVal(1);
    EXPECT_EQ(bar->GetThumb()->getPosition(), ve::Vec2(50, 10));
    // The bar's lower left corner is at (200, 90), so (210, 95) lies 10 right of it and 5 above
    // it.
    EXPECT_EQ(bar->ToRealPos(ve::Vec2(210, 95)), ve::Vec2(10, 5));
}

TEST_F(Slider, WholePositionsStayExact)
{
    // W x offset / range: 200 x 15 / 100 is exactly 30 (200 x 0.15 is not).
    CSliderBar* bar = Make(0, 100);
    const struct {
        int value;
        float x;
    } cases[] = {{15, 30.0f}, {53, 106.0f}, {60, 120.0f}};
    for (const auto& c : cases) {
        bar->SetVal(c.value);
        // EXPECT_EQ and not EXPECT_FLOAT_EQ, which would let a small rounding error pass.
        EXPECT_EQ(bar->GetThumb()->getPositionX(), c.x) << "the thumb for " << c.value << " on its exact place";
        EXPECT_EQ(bar->GetFill()->getTextureRect().size.width, c.x) << "the fill for " << c.value;
    }
}

TEST_F(Slider, DragTakesTheNearestStepAndStaysInRange)
{
    CSliderBar* bar = Make(10, 14);
    ve::Touch* t = Down(200, 100);  // on the thumb at the left edge
    ASSERT_TRUE(bar->onTouchBegan(t, nullptr)) << "the thumb takes the touch";
    EXPECT_TRUE(bar->IsMyTouchEvent());
    EXPECT_TRUE(bar->GetThumb()->isFrameDisplayed(mark2)) << "a drag shows the pressed thumb";
    struct Step {
        float x;
        int value;
    };
    // One step is 50 units. 225 is half a step in and rounds up to 11, while 224 stays at 10; 274
    // and 275 part in the same way. 900 and -50 lie past the ends and are held to 14 and 10. 380
    // is 3.6 steps in, so it gives 14.
    const Step steps[] = {{225, 11}, {224, 10}, {274, 11}, {275, 12}, {900, 14}, {-50, 10}, {380, 14}};
    for (const Step& s : steps) {
        // y = 140 is above the bar: once the thumb is held, only x counts.
        Move(t, s.x, 140);
        bar->onTouchMoved(t, nullptr);
        EXPECT_EQ(bar->GetVal(), s.value) << "dragged to x = " << s.x;
    }
    // 120 units in are 2.4 steps, hence 12.
    Move(t, 320, 300);
    bar->onTouchMoved(t, nullptr);
    EXPECT_EQ(bar->GetVal(), 12);
    bar->onTouchEnded(t, nullptr);
    EXPECT_EQ(bar->GetVal(), 12) << "ending off the bar keeps the last dragged step";
    EXPECT_FALSE(bar->IsMyTouchEvent());
    EXPECT_TRUE(bar->GetThumb()->isFrameDisplayed(mark1));
}

TEST_F(Slider, TrackTouchSetsTheValueWhereItLifts)
{
    CSliderBar* bar = Make(0, 4);
    // The thumb, 10 wide, stands at x = 200, so this press meets the track alone.
    ve::Touch* t = Down(360, 105);
    ASSERT_TRUE(bar->onTouchBegan(t, nullptr)) << "the track takes the touch";
    // 60 units in are 1.2 steps, so lifting here gives 1. The press point, 3.2 steps in, would
    // have given 3.
    Move(t, 260, 105);
    bar->onTouchMoved(t, nullptr);
    EXPECT_EQ(bar->GetVal(), 0) << "moving over the track does not move the thumb";
    bar->onTouchEnded(t, nullptr);
    EXPECT_EQ(bar->GetVal(), 1) << "the value jumps to where the touch lifts";

    ve::Touch* off = Down(330, 105);
    ASSERT_TRUE(bar->onTouchBegan(off, nullptr));
    // x = 330 would round to 3 if the lift counted, but y = 200 is off the bar.
    Move(off, 330, 200);
    bar->onTouchMoved(off, nullptr);
    bar->onTouchEnded(off, nullptr);
    EXPECT_EQ(bar->GetVal(), 1) << "lifting off the bar changes nothing";

    EXPECT_FALSE(bar->onTouchBegan(Down(300, 300), nullptr)) << "a touch outside the bar is not taken";
    EXPECT_FALSE(bar->IsMyTouchEvent());
}

TEST_F(Slider, OnlyTheFirstFingerDrags)
{
    CSliderBar* bar = Make(0, 4);
    ve::Touch* first = Down(200, 100, 1);
    ASSERT_TRUE(bar->onTouchBegan(first, nullptr));
    // This point is on the track and would be taken if the first finger were not still down.
    ve::Touch* second = Down(350, 100, 2);
    EXPECT_FALSE(bar->onTouchBegan(second, nullptr)) << "a second finger is refused";
    // x = 400 stands for the maximum, so a move wrongly followed would show as 4.
    Move(second, 400, 100);
    bar->onTouchMoved(second, nullptr);
    EXPECT_EQ(bar->GetVal(), 0) << "the second finger's moves do nothing";
    bar->onTouchEnded(second, nullptr);
    EXPECT_TRUE(bar->IsMyTouchEvent()) << "its end does not end the drag";
    Move(first, 300, 100);
    bar->onTouchMoved(first, nullptr);
    EXPECT_EQ(bar->GetVal(), 2);
    // A cancel must release the slider just as an end does, or it would go on refusing new
    // touches.
    bar->onTouchCancelled(first, nullptr);
    EXPECT_FALSE(bar->IsMyTouchEvent());
    EXPECT_TRUE(bar->GetThumb()->isFrameDisplayed(mark1)) << "a cancel shows the normal thumb again";
}

TEST_F(Slider, ZeroRangeStaysAtItsOnlyValue)
{
    // With minimum equal to maximum the range is 0, and both placing the thumb and turning a touch
    // into a step have to manage without dividing by it.
    CSliderBar* bar = Make(3, 3);
    EXPECT_EQ(bar->GetVal(), 3);
    EXPECT_EQ(bar->GetThumb()->getPosition(), ve::Vec2(0, 10)) << "no division by the empty range";
    ve::Touch* t = Down(200, 100);
    ASSERT_TRUE(bar->onTouchBegan(t, nullptr));
    Move(t, 350, 100);
    bar->onTouchMoved(t, nullptr);
    EXPECT_EQ(bar->GetVal(), 3);
}
