// The fixture of the tests that build screens: the build's stand-in assets
// (search path "Resources/", the ".cpt" read hook, every sheet in the frame
// cache), a fresh external writable folder, a running 960 x 640 scene shown
// 1:1 (design units = frame pixels), touches and keys fed through the view as
// the host feeds them, and screenshots under build/screenshots/screens/.
#pragma once

#include <gtest/gtest.h>

#include <string>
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
#include "engine/scene/Scene.h"
#include "framework/events/CCallOnEveryFrame.h"
#include "framework/files/Help.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/Globaldef.h"
#include "framework/platform/ServerAddress.h"
#include "screens/CDailyPuzzle.h"
#include "shell/CSceneCallBack.h"
#include "tests/screens/ScreensTestSupport.h"
#include "tests/support/FramePump.h"
#include "tests/support/GameTest.h"
#include "tests/support/RunningScene.h"
#include "tests/support/Screenshots.h"
#include "tests/support/ViewInput.h"
#include "ui/CTipsMgr.h"

namespace screens_test {

constexpr int kWidth = 960;
constexpr int kHeight = 640;
using testsupport::kNowhere;

inline bool& LandscapeSetting()
{
    static bool landscape = true;
    return landscape;
}
inline bool Landscape() { return LandscapeSetting(); }

// Stands in for the scene manager: keeps the last scene id a screen reported.
struct SceneRecorder : CSceneCallBack {
    void OnSceneEnd(ve::Scene* /*scene*/, int32_t sceneId, int32_t arg) override
    {
        id = sceneId;
        argument = arg;
        ++count;
    }
    int id = -1;
    int argument = 0;
    int count = 0;
};

class ScreenFixture : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LandscapeSetting() = true;
        CGOptions::Instance();  // its first use installs the option's query: take it over after
        Globaldef::SetLandscapeQuery(&Landscape);
        director = ve::Director::getInstance();
        ve::FileUtils* files = ve::FileUtils::getInstance();
        const std::string assets = BuildSettings::kAssetsDir;
        files->setAssetsRoot(assets);
        files->setSearchPaths({"Resources/"});
        MakeDir(tmp_.file("write"));
        files->setWritablePath(X());
        CEnviroment::Instance()->Init(tmp_.file("").c_str(), X().c_str(), kPackageName, "player42", kPackageName, "en");
        Help::InstallResourceReadHook();
        ve::SpriteFrameCache* cache = ve::SpriteFrameCache::getInstance();
        for (const char* sheet : {"ui_common", "ui_title", "ui_play", "ui_level", "ui_text_en"}) {
            ASSERT_TRUE(cache->addSpriteFramesWithFile(Help::GetPlistFileName(std::string(sheet) + ".plist"),
                                                       Help::GetCryptFileName(std::string(sheet) + ".png")))
                << "the build's sheet " << sheet;
        }
        ve::platform::setMessageBoxHandler(
            [this](const std::string& text, const std::string& /*title*/) { commands.push_back(text); });
        // Nothing a screen starts may leave this machine.
        ServerAddress::SetBase(kNowhere);
        // A tip bubble would take the first touch of a screen.
        for (int tip = 0; tip < CTipsMgr::kTypeCount; ++tip) CTipsMgr::Instance()->Dismiss(tip);
        view = director->getView();
        scene = testsupport::RunSceneShownOneToOne(kWidth, kHeight);
        Korvo::CCallOnEveryFrame::Instance()->EnsureScheduled();
        director->mainLoop(0);
    }

    std::string X() const { return tmp_.file("write/"); }

    // Runs the screen in place of the running scene (entered, touch joined).
    template <class S>
    S* Show(S* screen)
    {
        director->replaceScene(screen);
        Step();
        Step();
        return screen;
    }
    // How many commands sent to the platform side held the text (toasts among them).
    int Sent(const std::string& text) const
    {
        int n = 0;
        for (const std::string& c : commands) n += c.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    void Step(float dt = 0.0f) { director->mainLoop(dt); }
    void Run(float seconds) { testsupport::RunSeconds(seconds); }
    // Frames until done() holds (background work delivered on the frame).
    bool RunUntil(const std::function<bool()>& done) { return testsupport::PumpFrames(done, 1500); }

    // Touch phases at design (x, y) through the view (window y runs down).
    void Began(float x, float y, int id = 1) { Send(&ve::View::handleTouchesBegin, x, y, id); }
    void Moved(float x, float y, int id = 1) { Send(&ve::View::handleTouchesMove, x, y, id); }
    void Ended(float x, float y, int id = 1) { Send(&ve::View::handleTouchesEnd, x, y, id); }
    void Tap(float x, float y)
    {
        Began(x, y);
        Ended(x, y);
    }
    // A drag from (x, y) by (dx, dy) with one move at its end.
    void Drag(float x, float y, float dx, float dy)
    {
        Began(x, y);
        Moved(x + dx, y + dy);
        Ended(x + dx, y + dy);
    }
    void Send(testsupport::TouchPhase phase, float x, float y, int id)
    {
        testsupport::SendTouch(view, phase, x, y, kHeight, id);
    }
    void BackKey() { testsupport::PressBack(view); }

    // Draws a frame and writes it as build/screenshots/screens/<name>.png.
    void Screenshot(const std::string& name)
    {
        Step();
        EXPECT_TRUE(director->getRenderer()->savePNG(testsupport::ScreenshotFolder("screens") + name + ".png")) << name;
    }

    testsupport::TempDir tmp_;
    SceneRecorder recorder;
    std::vector<std::string> commands;
    ve::Director* director = nullptr;
    ve::View* view = nullptr;
    ve::Scene* scene = nullptr;
};

}  // namespace screens_test
