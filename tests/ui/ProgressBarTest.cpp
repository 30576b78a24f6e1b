// Progress bars: the fill crop for value over maximum, with trimmed frames, and masks.
#include "ui/CProgressBar.h"

#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"

using ui_test::AddFrame;
using ui_test::AddTrimmedFrame;
using ui_test::UiScene;

namespace {
// Each test registers a background as name1.png and a fill as name2.png, then reads the width of
// the fill's texture rectangle, which is how a value becomes visible.
class ProgressBars : public UiScene {};
}  // namespace

TEST_F(ProgressBars, CropFollowsValueOverMaximum)
{
    // Background 220 x 30 trimmed from 240 x 40, its picture 4 right and 2 up of centre.
    AddTrimmedFrame("bar1.png", ve::Rect(0, 0, 220, 30), ve::Vec2(4, 2), ve::Size(240, 40));
    // Fill 200 x 20 trimmed from 210 x 24, 1 left of centre.
    AddTrimmedFrame("bar2.png", ve::Rect(3, 5, 200, 20), ve::Vec2(-1, 0), ve::Size(210, 24));
    CProgressBar* bar = CProgressBar::Create("bar", 100);
    EXPECT_EQ(bar->GetVal(), 0) << "a new bar shows 0";
    ve::Sprite* fill = bar->GetFillSprite();
    EXPECT_EQ(fill->getTextureRect().size.width, 0) << "an empty fill";

    // The trimmed background's lower-left inside the sprite: (4 + 10, 2 + 5).
    struct Case {
        // The value passed in and the value kept after clamping to 0..100.
        int value, shown;
        // Expected crop for the kept value: the fill is 200 wide, so 33 gives 200 x 33 / 100 = 66.
        float width;
    };
    // The values go up and down, so each crop must come from the full width of 200 and not from
    // the previous crop.
    const Case cases[] = {{50, 50, 100}, {150, 100, 200}, {-5, 0, 0}, {33, 33, 66}};
    for (const Case& c : cases) {
        bar->SetVal(c.value);
        EXPECT_EQ(bar->GetVal(), c.shown) << "value " << c.value << " is clamped";
        EXPECT_FLOAT_EQ(fill->getTextureRect().size.width, c.width) << "crop for " << c.value;
        EXPECT_EQ(fill->getTextureRect().origin, ve::Vec2(3, 5)) << "the crop keeps its left edge";
        // At value 50 the centre is 14 + 50 + 1 + 10 = 75, at value 100 it is 125. Taking off half
        // the crop gives 25 each time, so the left edge stays put while the width changes.
        EXPECT_FLOAT_EQ(fill->getPositionX(), 14 + c.width / 2 + 1 + 10) << "left edge fixed, centred as a whole";
        EXPECT_FLOAT_EQ(fill->getPositionY(), 7 + 15 - 0) << "centred on the picture's height";
    }
}

TEST_F(ProgressBars, SameValueUnlessForcedAndTheFillRect)
{
    AddFrame("p1.png", 200, 20);
    AddFrame("p2.png", 200, 20);
    ve::SpriteFrame* narrow = AddFrame("narrow.png", 100, 20);
    CProgressBar* bar = CProgressBar::Create("p", 10);
    bar->SetVal(5);
    // Swaps in a fill 100 wide without cropping it, which leaves the bar showing a full fill
    // although its value is 5 of 10.
    bar->FillRect(narrow);
    bar->SetVal(5);
    EXPECT_FLOAT_EQ(bar->GetFillSprite()->getTextureRect().size.width, 100) << "the same value does nothing";
    // The value has not changed, so only the force flag gets past the early exit: 100 x 5 / 10 =
    // 50.
    bar->SetVal(5, true);
    EXPECT_FLOAT_EQ(bar->GetFillSprite()->getTextureRect().size.width, 50) << "forced: cropped again";
}

TEST_F(ProgressBars, WholeCropsStayExact)
{
    // width x value / maximum: 200 x 15 / 100 is exactly 30 (200 x 0.15 is not).
    AddFrame("w1.png", 200, 20);
    AddFrame("w2.png", 200, 20);
    CProgressBar* bar = CProgressBar::Create("w", 100);
    const struct {
        int value;
        float width;
    } cases[] = {{15, 30.0f}, {53, 106.0f}, {60, 120.0f}};
    for (const auto& c : cases) {
        bar->SetVal(c.value);
        // EXPECT_EQ is deliberate here, because EXPECT_FLOAT_EQ accepts a few units in the last
        // place and would hide the rounding. Multiplying first keeps whole numbers: 200 x 53 =
        // 10600, and over 100 that is 106.
        EXPECT_EQ(bar->GetFillSprite()->getTextureRect().size.width, c.width)
            << "the crop for " << c.value << " is the exact product over the maximum";
    }
}

TEST_F(ProgressBars, MasksAndMissingFrames)
{
    AddFrame("m1.png", 200, 20);
    AddFrame("m2.png", 200, 20);
    AddFrame("m3.png", 100, 20);
    CMultiProgressBar* bar = CMultiProgressBar::Create("m", 100);
    // m1 is the background and does not count. Mask 0 is m2 and mask 1 is m3.
    EXPECT_EQ(bar->GetMaskCount(), 2) << "m2 and m3, stopping at the missing m4";
    bar->SetVal(40);
    // Equal to the mask count and so out of range. The fill stays on m2, cropped to 200 x 40 / 100
    // = 80.
    bar->SetMask(2);
    EXPECT_FLOAT_EQ(bar->GetFillSprite()->getTextureRect().size.width, 80) << "mask 2 is ignored";
    // No SetVal follows, so the crop to 100 x 40 / 100 = 40 has to come from SetMask itself.
    bar->SetMask(1);
    EXPECT_EQ(bar->GetVal(), 40);
    EXPECT_FLOAT_EQ(bar->GetFillSprite()->getTextureRect().size.width, 40) << "the new fill is cropped at once";

    CProgressBar* none = CProgressBar::Create("absent", 100);
    none->SetVal(30);
    EXPECT_EQ(none->GetVal(), 30) << "a bar without frames still keeps its value";
    AddFrame("z1.png", 100, 10);
    AddFrame("z2.png", 100, 10);
    // A maximum of 0 leaves 0 as the only value, and the crop must not be worked out by dividing
    // by it.
    CProgressBar* zero = CProgressBar::Create("z", 0);
    zero->SetVal(5);
    EXPECT_EQ(zero->GetVal(), 0);
    EXPECT_FLOAT_EQ(zero->GetFillSprite()->getTextureRect().size.width, 0) << "a zero maximum shows an empty fill";
}
