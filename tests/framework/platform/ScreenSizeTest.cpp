/*
 * Checks what a reported screen size does to the layout scales, the view and the orientation
 * event. A size enters through nativeSetScreenSize, passes the installed handler into CEnviroment,
 * and is judged against the landscape option held by CGOptions. The scales come from the reported
 * size and the option, while the decision to turn the view compares the view's own frame with the
 * option. Event 258 is queued and seen on the next frame update, so tests run a frame to read it
 * or to clear it. All of this state is shared, hence the full rewiring before each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/CGOptions.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/scene/Node.h"
#include "framework/events/CCallOnEveryFrame.h"
#include "framework/events/CEventListener.h"
#include "framework/files/Help.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/Globaldef.h"
#include "framework/platform/NativeEntries.h"

namespace {

// The options offer a toggle, so the current mode is compared first; an unconditional toggle would
// flip a mode that is already right.
void SetLandscape(bool on)
{
    CGOptions* options = CGOptions::Instance();
    if (options->GetLandscapeMode() != on) options->ToggleLandscapeMode();
}

// Each test starts with the entry wired to the environment, a fresh 960 x 640
// view and portrait options, and leaves portrait behind.
class ScreenSize : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Another test may have left this handler null, and then a reported size would not reach
        // the environment.
        NativeEntries::SetScreenSizeHandler(&CEnviroment::OnScreenSizeReported);
        // The query the options install when they are built (other tests may
        // have replaced it since).
        Globaldef::SetLandscapeQuery([] { return CGOptions::Instance()->GetLandscapeMode(); });
        // A test can turn the view's frame, so a new one is needed for the next test to start from
        // a landscape frame again.
        ve::Director::getInstance()->setView(new ve::View());
        SetLandscape(false);
        // Runs a frame while no listener of this test exists, so a leftover event 258 cannot be
        // counted later.
        Korvo::CCallOnEveryFrame::Instance()->update(0.0f);  // nothing queued from before
    }
    void TearDown() override
    {
        SetLandscape(false);
        Globaldef::SetLandscapeQuery(nullptr);
    }

    // The parameters of the events 258 delivered at the next frame.
    std::vector<unsigned> Orientation258()
    {
        std::vector<unsigned> seen;
        // Joining after the size was reported is early enough, because queued events look for
        // their listeners when the frame runs, not when they are posted.
        Korvo::CEventListener listener(258);
        listener.Join([&](unsigned param, void*) {
            seen.push_back(param);
            return false;
        });
        // Also empties the queue, so some tests call this function just for that and ignore the
        // result.
        Korvo::CCallOnEveryFrame::Instance()->update(0.016f);
        return seen;
    }
};

}  // namespace

TEST_F(ScreenSize, LayoutScalesFollowTheScreenAndTheOrientationOption)
{
    struct Case {
        int width, height;
        bool landscape;
        float scaleX, scaleY;
    };
    // The layout is 960 x 640, or 640 x 960 in portrait, and the axis with room to spare is
    // shrunk. For 2220 x 1080 the height decides: 1080 / 640 = 1.6875, 960 * 1.6875 = 1620, and
    // 1620 / 2220 = 0.7297 for x. For 1024 x 768 the width decides: 1024 / 960 = 1.0667, 640 *
    // 1.0667 = 682.7, and 682.7 / 768 = 0.8889 for y. The portrait rows are the same with the axes
    // swapped.
    const Case cases[] = {
        {2220, 1080, true, 0.7297f, 1.0f},  {1024, 768, true, 1.0f, 0.8889f},  {960, 640, true, 1.0f, 1.0f},
        {1080, 2220, false, 1.0f, 0.7297f}, {768, 1024, false, 0.8889f, 1.0f}, {640, 960, false, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // The option comes first because the scales are worked out when the size is reported.
        SetLandscape(c.landscape);
        nativeSetScreenSize(c.width, c.height, 0);
        CEnviroment* env = CEnviroment::Instance();
        EXPECT_NEAR(env->GetScaleX(), c.scaleX, 1e-4) << c.width << "x" << c.height;
        EXPECT_NEAR(env->GetScaleY(), c.scaleY, 1e-4) << c.width << "x" << c.height;
        EXPECT_EQ(env->GetScreenWidth(), c.width);
        EXPECT_EQ(env->GetScreenHeight(), c.height);
        EXPECT_EQ(env->GetScale(), 2) << "2 once a size was reported";
    }
    Orientation258();  // drain
}

TEST_F(ScreenSize, FixScaleFollowsAChangedOption)
{
    nativeSetScreenSize(1024, 768, 0);
    Orientation258();
    SetLandscape(true);
    // Changing the option is followed by an explicit FixScale, which works from the stored 1024 x
    // 768; no new size is reported.
    CEnviroment::Instance()->FixScale();
    EXPECT_NEAR(CEnviroment::Instance()->GetScaleX(), 1.0f, 1e-4);
    EXPECT_NEAR(CEnviroment::Instance()->GetScaleY(), 0.8889f, 1e-4);
}

TEST_F(ScreenSize, FixRatioScalesNodesByTheLayoutScales)
{
    SetLandscape(true);
    nativeSetScreenSize(2220, 1080, 0);
    Orientation258();
    ve::Node* node = ve::Node::create();
    // Starts from a scale other than 1 to show that FixRatio multiplies the node's scale: 2 *
    // 0.7297 = 1.4594. Setting it outright would give 0.7297.
    node->setScale(2.0f);
    Help::FixRatio(node);
    EXPECT_NEAR(node->getScaleX(), 2.0f * 0.7297f, 1e-3) << "x shrinks on a wide screen";
    EXPECT_NEAR(node->getScaleY(), 2.0f, 1e-4);
    Help::UnfixRatio(node);
    EXPECT_NEAR(node->getScaleX(), 2.0f, 1e-4) << "UnfixRatio undoes FixRatio";
}

TEST_F(ScreenSize, NonPositiveSizesAreIgnored)
{
    nativeSetScreenSize(1024, 768, 0);
    // Clears whatever the first, valid report queued, so that the final check sees just the two
    // rejected ones.
    Orientation258();
    const float sx = CEnviroment::Instance()->GetScaleX();
    const float sy = CEnviroment::Instance()->GetScaleY();
    // One bad width and one bad height, each beside a valid value: the pair is refused as a whole,
    // so the good half is not stored.
    nativeSetScreenSize(0, 768, 0);
    nativeSetScreenSize(1024, -5, 0);
    EXPECT_EQ(CEnviroment::Instance()->GetScreenWidth(), 1024) << "a size of 0 or less changes nothing";
    EXPECT_EQ(CEnviroment::Instance()->GetScreenHeight(), 768);
    // Compared exactly, without a tolerance, because the scales must be left untouched and not
    // recomputed.
    EXPECT_EQ(CEnviroment::Instance()->GetScaleX(), sx);
    EXPECT_EQ(CEnviroment::Instance()->GetScaleY(), sy);
    EXPECT_TRUE(Orientation258().empty());
}

TEST_F(ScreenSize, FrameMatchingTheOptionIsLeftAlone)
{
    SetLandscape(true);  // the fresh view's 960 x 640 frame is landscape too
    nativeSetScreenSize(2220, 1080, 0);
    const ve::View* view = ve::Director::getInstance()->getView();
    // The frame stays at 960 although 2220 was reported: the size alone does not resize a view
    // whose orientation already fits.
    EXPECT_EQ(view->getFrameSize().width, 960.0f) << "no resize";
    EXPECT_EQ(view->getDesignResolutionSize().width, 960.0f);
    EXPECT_TRUE(Orientation258().empty()) << "no event 258";
}

TEST_F(ScreenSize, FrameAgainstTheOptionIsTurned)
{
    SetLandscape(false);  // portrait option, landscape frame
    nativeSetScreenSize(1080, 2220, 0);
    // The same pointer is used after the second report below, so the view has to be resized in
    // place and not replaced.
    const ve::View* view = ve::Director::getInstance()->getView();
    EXPECT_EQ(view->getFrameSize().width, 1080.0f);
    EXPECT_EQ(view->getFrameSize().height, 2220.0f);
    // The design size swaps its sides to 640 x 960 and does not take on the reported size.
    EXPECT_EQ(view->getDesignResolutionSize().width, 640.0f);
    EXPECT_EQ(view->getDesignResolutionSize().height, 960.0f);
    EXPECT_EQ(Orientation258(), (std::vector<unsigned>{0})) << "one event 258, 0 for higher than wide";

    // The frame is now 1080 x 2220, so the landscape option disagrees with it and the view is
    // turned back.
    SetLandscape(true);
    nativeSetScreenSize(2220, 1080, 0);
    EXPECT_EQ(view->getDesignResolutionSize().width, 960.0f);
    EXPECT_EQ(Orientation258(), (std::vector<unsigned>{1})) << "1 for wider than high";
}

TEST_F(ScreenSize, GlobaldefConstantsFollowTheLandscapeOption)
{
    struct Case {
        bool landscape;
        float cx, cy, closeX, closeY;
    };
    // The centre is half of 960 x 640 or 640 x 960. The close item sits 30 in from the far end of
    // both axes: 960 - 30 = 930 and 640 - 30 = 610.
    const Case cases[] = {{true, 480, 320, 930, 610}, {false, 320, 480, 610, 930}};
    for (const Case& c : cases) {
        SetLandscape(c.landscape);
        EXPECT_EQ(Globaldef::PosCenter().x, c.cx) << "landscape " << c.landscape;
        EXPECT_EQ(Globaldef::PosCenter().y, c.cy);
        EXPECT_EQ(Globaldef::GetCloseItemPos().x, c.closeX);
        EXPECT_EQ(Globaldef::GetCloseItemPos().y, c.closeY);
        EXPECT_EQ(Globaldef::GetSafeAreaTopHigh(), 0);
        EXPECT_EQ(Globaldef::GetSafeAreaLeftWidth(), 0);
    }
    SetLandscape(false);
    // Checked at compile time, so a change to the size of Point stops the build.
    static_assert(sizeof(Globaldef::Point) == 8, "two int32");
}
