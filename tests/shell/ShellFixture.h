// Shared set-up of the shell tests: a temporary folder that is the environment's
// external and writable folder and the first search path, the build's asset tree
// behind it (sheets, fonts, backgrounds), the commands the game sends (captured
// through the message-box hook), a clock the tests set, no daily tile, and the
// servers of the start-up sequence pointed at a loopback test server.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BuildSettings.h"
#include "data/CGOptions.h"
#include "data/CRemotePackageData.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "framework/events/CCallOnEveryFrame.h"
#include "framework/files/Help.h"
#include "framework/files/IniMgr.h"
#include "framework/platform/CClock.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/ServerAddress.h"
#include "services/AdCtrlProxy.h"
#include "services/CAudio.h"
#include "services/CPushAppList.h"
#include "shell/CDailyTile.h"
#include "shell/CSceneCallBack.h"
#include "shell/CSceneMgr.h"
#include "tests/support/GameTest.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TempDir.h"
#include "tests/support/ViewInput.h"

namespace shell_test {

inline const char* const kAppId = "com.vestro.puzzle";

// The clock the scene manager reads in the tests.
inline int64_t& FakeTime()
{
    static int64_t now = 1000000;
    return now;
}

// The scene ends a screen reports, in order: (id, argument).
struct EndRecorder : CSceneCallBack {
    void OnSceneEnd(ve::Scene*, int32_t id, int32_t argument) override { ends.push_back({id, argument}); }
    std::vector<std::pair<int, int>> ends;
};

class ShellTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_FALSE(dir.path().empty());
        director = ve::Director::getInstance();
        ve::FileUtils* files = ve::FileUtils::getInstance();
        files->setWritablePath(dir.path());
        files->setSearchPaths({dir.path(), std::string(BuildSettings::kAssetsDir) + "/Resources"});
        Help::InstallResourceReadHook();
        Korvo::CIniMgr::Instance().DelPackage("config.pkg");  // read again from this test's search paths
        CEnviroment::Instance()->Init(dir.path().c_str(), dir.path().c_str(), kAppId, "user1", kAppId, "en");
        ServerAddress::SetBase(server.url(""));
        AdCtrlProxy::Instance();  // their first uses send commands of their own
        CAudio::Instance();
        ve::platform::setMessageBoxHandler([this](const std::string& text, const std::string& title) {
            if (title == "@cmd@") commands.push_back(Printable(text));
        });
        CGOptions::Instance()->SetFileName("options.dat");  // this test's writable folder
        FakeTime() = 1000000;
        CClock::SetSource([] { return CClock::Moment{FakeTime(), 0}; });
        oldTile = CDailyTile::Replace(nullptr);
        Korvo::CCallOnEveryFrame::Instance()->EnsureScheduled();
    }
    void TearDown() override
    {
        director->reset();  // the title screen goes before the tile factory it used
        CDailyTile::Replace(oldTile);
        GameTest::TearDown();
    }

    // Sets the landscape option (not saved).
    static void SetLandscape(bool landscape)
    {
        if (CGOptions::Instance()->GetLandscapeMode() != landscape) CGOptions::Instance()->ToggleLandscapeMode();
    }

    // The landscape option and the frame and design area of that orientation,
    // shown one to one.
    void Screen(bool landscape)
    {
        SetLandscape(landscape);
        ve::View* view = director->getView();
        const float w = landscape ? 960.0f : 640.0f, h = landscape ? 640.0f : 960.0f;
        view->setFrameSize(w, h);
        view->setDesignResolutionSize(w, h);
        director->onFrameSizeChanged();
        CEnviroment::Instance()->SetScreenSize(static_cast<int>(w), static_cast<int>(h));
    }

    // Adds the frames of the build's sprite sheets (what the splash loads).
    static void LoadSheets(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            ve::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                Help::GetPlistFileName(std::string(name) + ".plist"),
                Help::GetCryptFileName(std::string(name) + ".png"));
        }
    }
    static void LoadAllSheets() { LoadSheets({"ui_common", "ui_title", "ui_text_en", "ui_level", "ui_play"}); }

    // A fresh director for the next case of a table (its reset empties the frame cache).
    void Restart()
    {
        director->reset();
        Korvo::CCallOnEveryFrame::Instance()->EnsureScheduled();
        LoadAllSheets();
    }

    void Step(float dt = 1.0f / 60.0f) { director->mainLoop(dt); }
    // Runs frames that move no game time until done() holds, for work of the
    // loader thread (its answers arrive on a frame); bounded by 30 s of real time,
    // so a busy machine slows the test but cannot fail it.
    bool WaitForLoader(const std::function<bool()>& done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < until) {
            Step(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void Run(float seconds)
    {
        for (; seconds > 1e-6f; seconds -= 1.0f / 60.0f) Step();
    }

    // Touches and the back key at design (x, y) as the host sends them.
    void Tap(float x, float y)
    {
        ve::View* view = director->getView();
        const ve::Vec2 p = view->designToWindow(ve::Vec2(x, y));
        int id = 1;
        float wx = p.x, wy = p.y;
        view->handleTouchesBegin(1, &id, &wx, &wy);
        view->handleTouchesEnd(1, &id, &wx, &wy);
    }
    void BackKey() { testsupport::PressBack(director->getView()); }

    // Commands with their separators made readable: "name value|value".
    static std::string Printable(const std::string& text)
    {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\x01' && i + 1 < text.size()) {
                out += text[i + 1] == '\x02' ? " " : "|";
                ++i;
            } else {
                out += text[i];
            }
        }
        return out;
    }
    // How many commands equal `text`.
    int Count(const std::string& text) const
    {
        int n = 0;
        for (const std::string& c : commands) n += c == text ? 1 : 0;
        return n;
    }

    // Writes the frame as build/screenshots/shell/<name>.png.
    bool Screenshot(const std::string& name)
    {
        return director->getRenderer()->savePNG(testsupport::ScreenshotFolder("shell") + name + ".png");
    }

    testsupport::TempDir dir;
    testsupport::HttpTestServer server;
    ve::Director* director = nullptr;
    std::vector<std::string> commands;
    CDailyTile::Factory oldTile = nullptr;
};

}  // namespace shell_test
