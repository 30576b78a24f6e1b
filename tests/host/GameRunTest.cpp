#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/CRemotePackageData.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Platform.h"
#include "framework/events/CCallOnEveryFrame.h"
#include "framework/files/Help.h"
#include "framework/platform/ServerAddress.h"
#include "host/HostRun.h"
#include "services/CPushAppList.h"
#include "shell/CDailyTile.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TempDir.h"

namespace {

std::vector<char> Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The whole game in the headless host: the splash, the title (waited for by its
// page, since the sheets load on a thread) and Play leading to the mode choice.
TEST(GameRun, SplashTitleAndModeChoice)
{
    testsupport::TempDir dir;
    testsupport::HttpTestServer server;  // the start-up's list downloads stay on the loopback
    ServerAddress::SetBase(server.url(""));
    CDailyTile::Factory tile = CDailyTile::Replace(nullptr);  // no daily server either
    ve::Director* director = ve::Director::getInstance();
    director->reset();
    Korvo::CCallOnEveryFrame::Instance()->EnsureScheduled();  // timers and queued events follow the frames
    ve::FileUtils::getInstance()->reset();
    Help::InstallResourceReadHook();  // the reset took the ".cpt" reader out

    const std::string title = dir.file("title.png"), mode = dir.file("mode.png");
    {
        std::ofstream script(dir.file("play.txt"));
        script << "page main 20000\nwait 100\nscreenshot " << title << "\n"
               << "tap 320 340\npage mode 2000\nwait 100\nscreenshot " << mode << "\n";
    }
    vhost::HostOptions options;
    options.dataDir = dir.path() + "data";
    options.headless = true;
    options.scriptPath = dir.file("play.txt");
    std::vector<std::string> log;
    ve::platform::setLogHandler([&log](const std::string& line) { log.push_back(line); });
    const int code = vhost::runHost(options, vhost::GameLifecycle::fromGame(), vhost::NativeSide::framework(), false);
    ve::platform::setLogHandler({});
    CDailyTile::Replace(tile);
    // Answers still queued for the game go to it now, not to a later test.
    director->mainLoop(0);
    director->reset();

    std::string lines;
    for (const std::string& l : log) lines += l + "\n";
    EXPECT_EQ(code, vhost::kExitOk) << "every page came in time and every screenshot was written:\n" << lines;
    const std::vector<char> titleShot = Bytes(title), modeShot = Bytes(mode);
    EXPECT_FALSE(titleShot.empty()) << "the title screen was drawn";
    EXPECT_FALSE(modeShot.empty()) << "the mode choice was drawn";
    EXPECT_NE(titleShot, modeShot) << "Play leads away from the title";
}
