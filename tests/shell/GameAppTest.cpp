/*
 * Drives the application object through the entry points the host calls: launch, going to the
 * background, coming back and the renderer being recreated. Two listeners in the fixture write
 * events 256 and 257 with their parameter into one list, so the tests can check both which events
 * were raised and in what order. Play time is measured against a fake clock that the tests move by
 * hand. The last test adds a slow save to check that going to the background waits for the writer
 * thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "data/CGStorageData.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/platform/Platform.h"
#include "framework/events/CEventListener.h"
#include "framework/events/EventTypes.h"
#include "framework/files/Help.h"
#include "framework/files/SaveWriter.h"
#include "framework/platform/LifecycleEntries.h"
#include "shell/CCompanyScene.h"
#include "shell/CGameApp.h"
#include "shell/CSceneMgr.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/RawFiles.h"

namespace {

class GameAppTest : public shell_test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Returning false leaves the event for other listeners, so recording does not change what
        // the application does. The text is the event number and its parameter, as in "257:1".
        state.Join([this](unsigned int param, void*) {
            seen.push_back("257:" + std::to_string(param));
            return false;
        });
        recreated.Join([this](unsigned int param, void*) {
            seen.push_back("256:" + std::to_string(param));
            return false;
        });
    }
    int32_t PlayTime() const { return CGStorageData::Instance()->Statistics().PlayTime(); }

    // Declared before the two listeners and therefore destroyed after them, so their callbacks do
    // not outlive the list they write to.
    std::vector<std::string> seen;
    Korvo::CEventListener state{Korvo::kEventAppState};
    Korvo::CEventListener recreated{Korvo::kEventRendererRecreated};
};

}  // namespace

TEST_F(GameAppTest, DesignResolutionFollowsTheWholePixelFrame)
{
    struct Case {
        float width, height, designW, designH;
    };
    // Landscape needs a width greater than the height, so a square frame gets the portrait design.
    // The last case shows that the sizes are cut to whole pixels first: 800.6 x 800.2 becomes 800
    // x 800 and is portrait, while comparing the fractions or rounding to 801 x 800 would give
    // landscape.
    const Case cases[] = {{960, 640, 960, 640}, {640, 960, 640, 960}, {800, 800, 640, 960}, {800.6f, 800.2f, 640, 960}};
    for (const Case& c : cases) {
        // Every case is a new launch on the same director, so the previous scene is dropped first.
        // The commands are cleared at the end of the loop for the same reason, as the page count
        // must be 1 in each case.
        director->reset();
        director->getView()->setFrameSize(c.width, c.height);
        ASSERT_TRUE(vestroApplicationDidFinishLaunching());
        EXPECT_EQ(director->getView()->getDesignResolutionSize().width, c.designW) << c.width << "x" << c.height;
        EXPECT_EQ(director->getView()->getDesignResolutionSize().height, c.designH) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
        Step();
        EXPECT_NE(dynamic_cast<CCompanyScene*>(director->getRunningScene()), nullptr) << "the splash runs first";
        EXPECT_EQ(Count("analytics_page company"), 1);
        commands.clear();
    }
}

TEST_F(GameAppTest, LifecycleRaisesItsEventsInOrderAndSkipsTheBackgroundTime)
{
    ASSERT_TRUE(vestroApplicationDidFinishLaunching());
    Step();
    CSceneMgr::Instance()->Resume();  // the mark starts now, whichever test made the manager
    const int32_t start = PlayTime();

    shell_test::FakeTime() += 10;
    vestroApplicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating()) << "no frames in the background";
    EXPECT_TRUE(director->isPaused());
    EXPECT_EQ(PlayTime(), start + 10) << "the time up to the background counts";

    // A large step, so that any background time leaking into the play time is obvious. The
    // expected total is 10 + 3 = 13 past the start.
    shell_test::FakeTime() += 5000;
    vestroApplicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(director->isPaused());
    shell_test::FakeTime() += 3;
    CSceneMgr::Instance()->SetPlayTime();
    EXPECT_EQ(PlayTime(), start + 13) << "the time in the background never counts";
    EXPECT_EQ(seen, (std::vector<std::string>{"257:0", "257:1", "257:0"}));

    // The drawing context is lost and made again while the game runs.
    seen.clear();
    // Writes into the same list as the event listeners, which makes the order between the event
    // and the engine's notice visible. It captures the fixture and is therefore removed right
    // after the one call.
    const int engine = ve::platform::addRendererRecreatedListener([this] { seen.push_back("engine"); });
    ve::Scene* running = director->getRunningScene();
    ve::platform::onRendererRecreated();
    ve::platform::removeRendererRecreatedListener(engine);
    EXPECT_EQ(seen, (std::vector<std::string>{"256:0", "engine"}))
        << "event 256 once, before the engine's own notice, and no 257";
    EXPECT_EQ(director->getRunningScene(), running) << "no scene is rebuilt";
}

TEST_F(GameAppTest, TheLaunchNamesItsViewAsksItsContextAndTurnsTheStatisticsOff)
{
    director->getView()->setFrameSize(640, 960);  // the surface, as the host sizes it
    // Statistics on and default context attributes are set on purpose beforehand, so the checks
    // below can only pass if the launch itself changes them.
    director->setDisplayStats(true);
    ve::View::setGLContextAttrs(ve::GLContextAttrs());
    ASSERT_TRUE(vestroApplicationDidFinishLaunching());

    const ve::GLContextAttrs attrs = ve::View::getGLContextAttrs();
    EXPECT_EQ(std::vector<int>({attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits, attrs.depthBits,
                                attrs.stencilBits, attrs.multisamplingCount}),
              std::vector<int>({8, 8, 8, 8, 24, 8, 0}))
        << "8-bit colour and alpha, 24-bit depth, 8-bit stencil, no multisampling";
    EXPECT_FALSE(director->isDisplayStats()) << "the statistics are off at launch";
    ASSERT_TRUE(director->hasView());
    // The first launch in this process made the view; a later one keeps it.
    EXPECT_EQ(director->getView()->getViewName(), CGameApp::kViewName);
    EXPECT_EQ(director->getView()->getViewName(), "Vestro");
    EXPECT_EQ(director->getView()->getFrameSize().width, 640) << "the view keeps the surface's size";
    EXPECT_EQ(director->getView()->getFrameSize().height, 960);
    // The pointer is compared after a reset and a second launch, since an equal name and size
    // alone would not show that it is the same view.
    ve::View* made = director->getView();
    director->reset();
    ASSERT_TRUE(vestroApplicationDidFinishLaunching());
    EXPECT_EQ(director->getView(), made) << "a view that exists is kept";
}

// What a play scene hands to the save writer on event 257 is on the disk, before
// the storage file, when the background handler returns.
TEST_F(GameAppTest, GoingToTheBackgroundReturnsWithEverySaveWritten)
{
    ASSERT_TRUE(vestroApplicationDidFinishLaunching());
    Step();
    const std::string save = dir.file("Animals/0_0_40_1.sav");
    const std::string storage = CGStorageData::Instance()->GetFileName();
    ASSERT_FALSE(storage.empty());
    std::vector<std::string> written;  // by the writer thread, read once it is idle
    // The hook runs on the writer thread before each write. Delaying the save by 80 ms makes a
    // handler that does not wait return with work still pending. Returning -1 lets the write go
    // through whole, as the 20000 bytes on the disk confirm.
    Help::SetWriteFaultHook([&written, save](const std::string& target, size_t) {
        if (target == save) std::this_thread::sleep_for(std::chrono::milliseconds(80));
        written.push_back(target);
        return -1L;
    });
    Korvo::CEventListener scene{Korvo::kEventAppState};
    scene.Join([save](unsigned int param, void*) {
        // Parameter 0 is ignored so that only the move to the background produces a save; coming
        // back to the foreground must not add another one.
        if (param == 0) return false;
        SaveWriter::Batch batch;
        SaveWriter::File file;
        file.path = save;
        file.bytes.assign(20000, 7);
        // The save lies in the Animals subfolder of the test directory, which the writer is asked
        // to create.
        file.makeFolder = true;
        batch.Lead(std::move(file));
        return false;
    });
    vestroApplicationDidEnterBackground();
    EXPECT_EQ(SaveWriter::Pending(), 0u) << "the handler waited for the writer";
    // The hook refers to a local list, so it is taken out before the test ends, and only after the
    // check that the writer is idle. Later writes are then not recorded either.
    Help::SetWriteFaultHook(nullptr);
    EXPECT_EQ(testsupport::ReadRaw(save).size(), 20000u) << "the save is on the disk";
    EXPECT_EQ(written, (std::vector<std::string>{save, storage})) << "the save, then one write of the storage file";
    // Leaves the director running again, because the background call stopped its frames.
    vestroApplicationWillEnterForeground();
}
