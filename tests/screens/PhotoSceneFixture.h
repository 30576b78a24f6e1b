// Shared set-up of the tests that run the file browser, the crop screen and the
// music choice: the own-photo folders of PhotoFixture, the build's assets with
// the widget sheets in the frame cache, a 960 x 640 landscape screen shown 1:1
// (design units are frame pixels, layout scales 1), the per-frame hub, the
// commands and message boxes the game sends, a scene callback that records how
// scenes end, touches in design units and screenshots under the build folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BuildSettings.h"
#include "data/CGOptions.h"
#include "data/GData.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "framework/events/CCallOnEveryFrame.h"
#include "framework/events/CEventDispatcher.h"
#include "framework/platform/Globaldef.h"
#include "services/CMusicMgr.h"
#include "shell/CSceneCallBack.h"
#include "tests/screens/PhotoFixture.h"
#include "tests/support/Screenshots.h"
#include "tests/support/ViewInput.h"

namespace photo_test {

// Records every scene end (id, argument) it is told of.
struct SceneEnds : CSceneCallBack {
    void OnSceneEnd(ve::Scene*, int32_t sceneId, int32_t argument) override { ends.emplace_back(sceneId, argument); }
    std::vector<std::pair<int, int>> ends;
};

inline bool OptionLandscape() { return CGOptions::Instance()->GetLandscapeMode(); }

class PhotoSceneFixture : public PhotoFixture {
protected:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 640;

    void SetUp() override
    {
        PhotoFixture::SetUp();
        width = kWidth;
        height = kHeight;
        ve::FileUtils::getInstance()->setAssetsRoot(BuildSettings::kAssetsDir);
        // Other screen tests may have put their own layout query in place.
        Globaldef::SetLandscapeQuery(&OptionLandscape);
        CGOptions* options = CGOptions::Instance();
        options->SetFileName("options.dat");
        if (!options->GetLandscapeMode()) options->ToggleLandscapeMode();
        options->SetMusicUrl("");
        CMusicMgr::Instance()->SetFileName("musiclist.dat");
        CMusicMgr::Instance()->Load(0, "");

        director = ve::Director::getInstance();
        SizeScreen();
        for (const char* sheet : {"ui_common", "ui_level"})
            ASSERT_TRUE(ve::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                Help::GetPlistFileName(std::string(sheet) + ".plist"),
                Help::GetCryptFileName(std::string(sheet) + ".png")))
                << sheet;
        Korvo::CCallOnEveryFrame::Instance()->EnsureScheduled();
        ve::platform::setMessageBoxHandler([this](const std::string& text, const std::string& title) {
            (title == "@cmd@" ? commands : boxes).push_back(title == "@cmd@" ? text : title + ": " + text);
        });

        CGData& choice = CGData::Instance();
        choice.SetDir(dir.path());
        choice.SetPackage(PackageInfo::GalleryPackage());
        choice.SetLevel(1);
        choice.SetOrientation(0);
    }
    void TearDown() override
    {
        if (!CGOptions::Instance()->GetLandscapeMode()) CGOptions::Instance()->ToggleLandscapeMode();
        PhotoFixture::TearDown();
    }

    // The portrait option and a 640 x 960 screen, before any scene is built.
    void UsePortrait()
    {
        if (CGOptions::Instance()->GetLandscapeMode()) CGOptions::Instance()->ToggleLandscapeMode();
        width = kHeight;
        height = kWidth;
        SizeScreen();
    }
    void SizeScreen()
    {
        ve::View* view = director->getView();
        view->setFrameSize(width, height);
        view->setDesignResolutionSize(width, height);
        director->onFrameSizeChanged();
        CEnviroment::Instance()->SetScreenSize(width, height);
    }

    // Shows the scene (replacing the one running) and lets it enter.
    template <class S>
    S* Show(S* scene)
    {
        if (director->getRunningScene() == nullptr)
            director->runWithScene(scene);
        else
            director->replaceScene(scene);
        Step();
        return scene;
    }
    void Step() { director->mainLoop(1.0f / 60); }

    // A queued platform answer, delivered at the next frame as on the phone.
    void Answer(unsigned int type, unsigned int param, const std::string& text)
    {
        Korvo::CEventDispatcher::Instance()->AsyncDispatch(type, param, text);
        Step();
    }

    // Touch phases at design (x, y) through the view (window y runs down).
    void Began(float x, float y) { Send(&ve::View::handleTouchesBegin, x, y); }
    void Moved(float x, float y) { Send(&ve::View::handleTouchesMove, x, y); }
    void Ended(float x, float y) { Send(&ve::View::handleTouchesEnd, x, y); }
    void Tap(float x, float y)
    {
        Began(x, y);
        Ended(x, y);
    }
    // Down at the first point, moved through every further point, up at the last.
    void Stroke(const std::vector<ve::Vec2>& points)
    {
        Began(points.front().x, points.front().y);
        for (size_t i = 1; i < points.size(); ++i) Moved(points[i].x, points[i].y);
        Ended(points.back().x, points.back().y);
    }
    void Send(testsupport::TouchPhase phase, float x, float y)
    {
        testsupport::SendTouch(director->getView(), phase, x, y, height);
    }

    // Draws a frame and writes it as build/screenshots/photos/<name>.png.
    void Screenshot(const std::string& name)
    {
        Step();
        EXPECT_TRUE(director->getRenderer()->savePNG(testsupport::ScreenshotFolder("photos") + name + ".png")) << name;
    }

    // Whether a command was sent, exactly as its text.
    bool Sent(const std::string& command) const
    {
        for (const std::string& c : commands)
            if (c == command) return true;
        return false;
    }

    ve::Director* director = nullptr;
    int width = kWidth;  // the screen (and design area) now
    int height = kHeight;
    SceneEnds callback;
    std::vector<std::string> commands;
    std::vector<std::string> boxes;
};

}  // namespace photo_test
