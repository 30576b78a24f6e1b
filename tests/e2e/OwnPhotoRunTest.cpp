// The whole game in the desktop host, headless, played by a script: from the
// title screen through the mode choice and the package screen to the level
// screen of the own pictures, then through the file browser (answered by the
// host's --image picture) and the crop screen to a new own picture on disk.
// The run happens in a fresh program, so that every process-wide object of the
// game starts fresh; the servers of the start-up sequence and the daily tile
// are a loopback test server.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "BuildSettings.h"
#include "engine/core/Director.h"
#include "engine/io/Image.h"
#include "framework/image/Image.h"
#include "framework/platform/ServerAddress.h"
#include "host/GameLifecycle.h"
#include "host/Host.h"
#include "host/Script.h"
#include "host/ScriptPlayer.h"
#include "tests/e2e/GameRun.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TempDir.h"

namespace {

// Plays the script on the host to its end; returns its failures (and 1 more
// when it ran out of frames).
int Play(vhost::Host& host, const std::string& text)
{
    vhost::Script script;
    std::string error;
    if (!vhost::parseScript(text, script, error)) {
        ADD_FAILURE() << error;
        return 1;
    }
    vhost::ScriptPlayer player(script);
    for (int frames = 0; frames < 60 * 60; ++frames) {
        const bool needsFrame = player.beforeFrame(host);
        if (!needsFrame && player.finished()) return player.failures();
        host.frame();
        // As the host's headless run: an unchanged frame takes no time, and the
        // game's loader threads get the breath a drawn frame would leave them.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return player.failures() + 1;
}

// A landscape photo: its left eighth red, its right eighth blue, green between.
std::string WritePhoto(const std::string& path)
{
    const int w = 400, h = 300;
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[(static_cast<size_t>(y) * w + x) * 3 + (x < w / 8 ? 0 : x >= w - w / 8 ? 2 : 1)] = 255;
    ve::Image image;
    EXPECT_TRUE(image.initWithPixels(std::move(px), w, h, ve::PixelFormat::RGB888) && image.saveToFile(path));
    return path;
}

std::string Screenshots()
{
    return (std::filesystem::path(BuildSettings::kAssetsDir).parent_path() / "screenshots" / "photos").string();
}

}  // namespace

TEST(photoRun, LevelScreenThroughBrowserAndCropToANewOwnPicture)
{
    testsupport::TempDir dir;
    const std::string photo = WritePhoto(dir.file("holiday.jpg"));

    const e2e_test::FreshRun run = e2e_test::RunInFreshProgram("photo", [&] {
        // The game's own server: it stops (its threads joined) before the program ends.
        testsupport::HttpTestServer server;
        ServerAddress::SetBase(server.url(""));
        vhost::HostOptions options;
        options.dataDir = dir.file("data");
        options.headless = true;
        options.imagePath = photo;
        options.language = "en";
        vhost::Host host(options, vhost::GameLifecycle::fromGame(), vhost::NativeSide::framework());
        int failures = host.start() ? 0 : 1;
        failures += Play(host,
                         "page main 20000\n"
                         "wait 300\n"
                         "tap 320 340\n"  // Play
                         "page mode 5000\n"
                         "wait 300\n"
                         "tap 300 780\n"  // the classic jigsaw
                         "page package 5000\n"
                         "wait 300\n"
                         // The first visit's tip takes the first touch and fades.
                         "tap 320 600\n"
                         "wait 700\n"
                         "tap 532 805\n"  // "My photos"
                         "page level 5000\n"
                         "wait 300\n"
                         "screenshot " +
                             Screenshots() +
                             "/run_level.png\n"
                             "tap 320 480\n"  // this screen's first tip
                             "wait 700\n"
                             // "add" at the picture frame's top-right corner (portrait)
                             "tap 497 877\n"
                             // The browser asks the chooser at once and the host
                             // answers with --image: the crop screen follows.
                             "page chooseimage 5000\n"
                             "wait 300\n"
                             // the picture moved fully right: its left square is kept
                             "drag 320 480 620 480 300\n"
                             "screenshot " +
                             Screenshots() +
                             "/run_crop.png\n"
                             "tap 320 140\n"
                             "page level 5000\n"
                             "wait 300\n"
                             "screenshot " +
                             Screenshots() + "/run_level_after.png\n");
        ve::Director::getInstance()->end();
        return failures == 0 ? 0 : 10 + failures;
    });
    if (!run.ran) return;  // a replay for another run
    ASSERT_TRUE(WIFEXITED(run.status)) << "the run ended by itself";
    ASSERT_EQ(WEXITSTATUS(run.status), 0) << "every screen came in time";

    const std::string own = dir.file("data/writable/OwnPicture/");
    CImage picture, small;
    ASSERT_TRUE(picture.Load(own + "1.zjg")) << "own picture 1 was made";
    EXPECT_EQ(picture.getWidth(), 1200);
    EXPECT_EQ(picture.getHeight(), 1200);
    const unsigned char* left = picture.getData() + (600 * 1200 + 75) * 3;
    EXPECT_GT(left[0], 200) << "the left band of the photo is kept";
    EXPECT_LT(left[2], 60);
    ASSERT_TRUE(small.Load(own + "s1.zjg")) << "with its small copy";
    EXPECT_EQ(small.getWidth(), 450);
}
