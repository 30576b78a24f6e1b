// The shipped desktop tour (scripts/tour.script, what scripts/play runs without
// a display) played by the host's script player on the real game: every step
// in time, every screen's screenshot written (here under the e2e screenshots),
// the jigsaw solved.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "BuildSettings.h"
#include "host/Script.h"
#include "host/ScriptPlayer.h"
#include "host/robot/JigsawRobot.h"
#include "tests/e2e/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST(TourScript, EveryScreenInTimeAndTheJigsawSolved)
{
    std::ifstream in(std::string(BuildSettings::kSourceDir) + "/scripts/tour.script");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty()) << "the shipped tour";
    vhost::Script script;
    std::string error;
    ASSERT_TRUE(
        vhost::parseScript(Replaced(text.str(), "out/tour/", e2e_test::ScreenshotDir() + "tour-"), script, error))
        << error;
    int screenshots = 0;
    for (const vhost::ScriptStep& step : script.steps) screenshots += step.kind == vhost::ScriptStep::Kind::SCREENSHOT;
    EXPECT_GE(screenshots, 20) << "a screenshot of every screen";

    testsupport::TempDir data;
    e2e_test::RunFreshProcess("tour", data.path(), [&script](e2e_test::GameRun& run) {
        run.Launch();
        const vhost::JigsawRobot robot;  // the solve step's eye, as the program gives it
        vhost::ScriptPlayer player(script, &robot);
        for (int frames = 0; !player.finished(); ++frames) {
            if (frames > 60 * 300) run.Stop("the tour ran out of time");
            player.beforeFrame(run.host());
            run.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // as the host's headless run
        }
        EXPECT_EQ(player.failures(), 0) << "every screen came in time, every screenshot was written, the jigsaw solved";
    });
}

}  // namespace
