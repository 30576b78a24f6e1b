// The back key all the way home from a game, and a game sent to the background,
// its process ended, started again and resumed from the title.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "play/base/CPlaySceneBase.h"
#include "play/jigsaw/CPlayScene.h"
#include "screens/CLevelScene.h"
#include "screens/CPackageScene.h"
#include "shell/CMainScene.h"
#include "shell/CModeScene.h"
#include "tests/e2e/GameRun.h"
#include "tests/e2e/Roads.h"
#include "tests/support/TempDir.h"

namespace {

// Each WaitFor lets the new screen settle for 20 more frames before the next back key, so every
// key press meets the screen it is meant for.
TEST(LifecycleRoad, BackKeyFromPlayToTheTitle)
{
    testsupport::TempDir data;
    e2e_test::RunFreshProcess("back", data.path(), [](e2e_test::GameRun& run) {
        e2e_test::ToTitle(run);
        CLevelScene* level = e2e_test::TitleToLevelScreen(run, 0);
        e2e_test::StartSmallest(run, level, 0);
        run.Frames(60);
        run.BackKey();
        // In play the back key opens the pause board and the play scene stays the running one,
        // which the cast here relies on.
        run.FramesUntil([&run] { return run.RunningAs<CPlaySceneBase>()->IsOnPause(); }, 60, "the pause board");
        run.Frames(30);
        run.Shot("pause-board");
        run.TapItem("pause_return");
        run.WaitFor<CLevelScene>("level-after-return");
        run.BackKey();
        run.WaitFor<CPackageScene>("packages-after-back");
        run.BackKey();
        run.WaitFor<CModeScene>("mode-choice-after-back");
        run.BackKey();
        CMainScene* title = run.WaitFor<CMainScene>("title-after-back");
        ASSERT_NE(title->GetResumeItem(), nullptr);
        EXPECT_FALSE(title->GetResumeItem()->isEnabled())
            << "a game without a join and under 10 moves leaves nothing to resume";
        // On the title the back key has no screen to return to; the outcome is kept as a
        // screenshot, with no check on it.
        run.BackKey();
        run.Frames(30);
        run.Shot("exit-question");
    });
}

TEST(LifecycleRoad, BackgroundedGameResumesAfterTheProcessEnded)
{
    testsupport::TempDir data;
    // The two roads run in separate processes and share no memory, so the first leaves its state
    // in a file for the second to compare.
    const std::string before = data.file("before.txt");
    // A fatal failure here ends the test, since the second road needs the game this one leaves in
    // the data folder.
    ASSERT_NO_FATAL_FAILURE(e2e_test::RunFreshProcess("resume-a", data.path(), [&before](e2e_test::GameRun& run) {
        e2e_test::ToTitle(run);
        CLevelScene* level = e2e_test::TitleToLevelScreen(run, 0);
        auto* scene = dynamic_cast<Jigsaw::CPlayScene*>(e2e_test::StartSmallest(run, level, 0));
        if (scene == nullptr) run.Stop("the classic jigsaw did not open");
        // Ten moves reach the count below which, without a join, the title offers nothing to
        // resume.
        e2e_test::MoveJigsawPiecesAbout(run, scene, 10);
        // 150 frames of 1/60 s make 2.5 s, enough for the check of at least 2 seconds.
        run.Frames(150);  // the clock runs on
        run.Shot("ten-moves");
        run.Background();
        // No frame runs after Background(), so this is the state the game was sent away with. The
        // temporary stream closes at the end of the statement, so the file is complete before the
        // process ends.
        std::ofstream(before) << e2e_test::JigsawState(scene);
        EXPECT_GE(scene->GetSteps(), 10);
        EXPECT_GE(scene->GetSeconds(), 2);
        // The process ends here, in the background, as the phone ends it.
    }));
    e2e_test::RunFreshProcess("resume-b", data.path(), [&before](e2e_test::GameRun& run) {
        e2e_test::ToTitle(run);
        run.TapItem("main_Resume");
        // WaitFor would run 20 more frames before returning, moving the clock on; this stops at
        // the first frame that shows the game, so the state read below is as restored.
        run.FramesUntil([&run] { return run.RunningAs<Jigsaw::CPlayScene>() != nullptr; }, 120, "the resumed game");
        auto* scene = run.RunningAs<Jigsaw::CPlayScene>();
        std::ifstream in(before);
        std::stringstream saved;
        saved << in.rdbuf();
        const std::string now = e2e_test::JigsawState(scene);
        EXPECT_TRUE(e2e_test::SameJigsawState(now, saved.str())) << "the same pieces, clock and moves; before:\n"
                                                                 << saved.str() << "after:\n"
                                                                 << now;
        run.Frames(10);
        run.Shot("resumed");
    });
}

}  // namespace
