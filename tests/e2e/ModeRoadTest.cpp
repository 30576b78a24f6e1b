// One road a mode, as a player takes it: title, Play, the mode, the first
// package, its level screen at the smallest piece count, the puzzle solved by
// touches, the records kept, Next, and the next picture's level screen.
#include <gtest/gtest.h>

#include <string>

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
    e2e_test::RunFreshProcess(road, data.path(), [mode](e2e_test::GameRun& run) {
        e2e_test::ToTitle(run);
        CLevelScene* level = e2e_test::TitleToLevelScreen(run, mode);
        const int picture = e2e_test::PlaySmallestToTheWinAndNext(run, level, mode);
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
