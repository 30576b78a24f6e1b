// One road a mode, as a player takes it: title, Play, the mode, the first
// package, its level screen at the smallest piece count, the puzzle solved by
// touches, the records kept, Next, and the next picture's level screen.
#include <gtest/gtest.h>

#include <string>

#include "data/CGPuzzlesData.h"
#include "data/GData.h"
#include "play/base/CPlaySceneBase.h"
#include "play/base/PlayOptions.h"
#include "screens/CLevelScene.h"
#include "tests/e2e/GameRun.h"
#include "tests/e2e/Roads.h"
#include "tests/support/TempDir.h"

namespace {

class ModeRoad : public ::testing::TestWithParam<int> {};

TEST_P(ModeRoad, TitleToSolvedToTheNextPicture)
{
    const int mode = GetParam();
    testsupport::TempDir data;
    const std::string road = "mode" + std::to_string(mode);
    e2e::RunFreshProcess(road, data.path(), [mode](e2e::GameRun& run) {
        e2e::ToTitle(run);
        CLevelScene* level = e2e::TitleToLevelScreen(run, mode);
        const int picture = level->GetCurrent();
        CPlaySceneBase* scene = e2e::StartSmallest(run, level, mode);
        const int side = scene->GetRows();
        EXPECT_EQ(side, 3) << "the smallest piece count";
        e2e::SolveByTouches(run, scene, mode);
        run.Frames(120);
        run.Shot("solved");

        // The records on disk: the picture's time and moves at this piece count.
        CGPuzzlesData records(CGData::Instance().GetPackage());
        ASSERT_TRUE(records.Load()) << "the package's record file";
        const CPuzzleData& table = records.Table(mode);
        const int slot = PlayOptions::SlotOfSide(side);
        EXPECT_EQ(table.Moves(picture - 1, slot), scene->GetSteps());
        EXPECT_EQ(table.Seconds(picture - 1, slot), scene->GetSeconds());
        EXPECT_GT(scene->GetSteps(), 0);

        run.FramesUntil([&run] { return run.FindItem("Next") != nullptr; }, 600, "the win menu's Next");
        run.TapItem("Next");
        CLevelScene* next = run.WaitFor<CLevelScene>("next-picture");
        EXPECT_EQ(next->GetCurrent(), picture + 1) << "Next leads to the next picture";
    });
}

std::string ModeName(const ::testing::TestParamInfo<int>& info)
{
    static const char* const names[] = {"Jigsaw", "Switch", "Slider", "Rotation"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryMode, ModeRoad, ::testing::Values(0, 1, 2, 3), ModeName);

}  // namespace
