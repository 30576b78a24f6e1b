// The fixture of the grid scene tests: the build's stand-in assets (search path
// "Resources/", the ".cpt" read hook, the sheets in the frame cache), a fresh
// external writable folder, the current choice on picture 1 of the shipped
// "Countryside" package, a running 960 x 640 view (or 640 x 960) shown 1:1 (design units = frame
// pixels), the play scene of a mode built through its registered factory, touches
// fed through the view as the host feeds them, and screenshots under
// build/screenshots/grid/.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildSettings.h"
#include "data/CGOptions.h"
#include "data/CGStorageData.h"
#include "data/GData.h"
#include "data/PackageInfo.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "framework/events/CCallOnEveryFrame.h"
#include "framework/files/Help.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/Globaldef.h"
#include "play/base/PlayOptions.h"
#include "shell/CSceneCallBack.h"
#include "shell/CSceneRegistry.h"
#include "tests/support/GameTest.h"
#include "tests/support/RunningScene.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TempDir.h"
#include "tests/support/ViewInput.h"

namespace grid_test {

// The orientation the tests choose (the options, once made, would answer otherwise).
inline bool& LandscapeSetting()
{
    static bool landscape = true;
    return landscape;
}
inline bool LandscapeQuery() { return LandscapeSetting(); }

// Where a node's position lies on the screen (design units).
inline ve::Vec2 OnScreen(const ve::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

// Records the ids the scene reports.
class RecordingCallBack : public CSceneCallBack {
public:
    void OnSceneEnd(ve::Scene*, int32_t sceneId, int32_t) override { ids.push_back(sceneId); }
    std::vector<int> ids;
};

class GridScene : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        CGOptions::Instance();  // made first: making it points the layout at its stored orientation
        LandscapeSetting() = true;
        Globaldef::SetLandscapeQuery(&LandscapeQuery);
        director = ve::Director::getInstance();
        director->reset();
        ve::FileUtils* files = ve::FileUtils::getInstance();
        files->reset();
        files->setAssetsRoot(BuildSettings::kAssetsDir);
        files->setSearchPaths({"Resources/"});
        files->setWritablePath(tmp.path());
        CEnviroment::Instance()->Init(tmp.path().c_str(), tmp.path().c_str(), "com.vestro.puzzle", "player42",
                                      "com.vestro.puzzle", "en");
        Help::InstallResourceReadHook();
        ve::SpriteFrameCache* cache = ve::SpriteFrameCache::getInstance();
        for (const char* sheet : {"ui_common", "ui_play", "ui_text_en"})
            ASSERT_TRUE(cache->addSpriteFramesWithFile(Help::GetPlistFileName(std::string(sheet) + ".plist"),
                                                       Help::GetCryptFileName(std::string(sheet) + ".png")))
                << "the build's sheet " << sheet;
        view = director->getView();
        testsupport::RunSceneShownOneToOne(width, height);
        Korvo::CCallOnEveryFrame::Instance()->EnsureScheduled();
        Step();
    }
    void TearDown() override
    {
        Help::SetWriteFaultHook(nullptr);
        LandscapeSetting() = true;
        director->reset();
        ve::SpriteFrameCache::getInstance()->removeSpriteFrames();
        ve::FileUtils::getInstance()->reset();
        GameTest::TearDown();
    }

    // The current choice: mode, side, picture 1 of "Countryside", the extra parameter;
    // frames shown and frame colour of the mode's settings bytes.
    static void Choose(int mode, int side, int paramEx = 0, bool frames = true, int colour = 1)
    {
        PackageInfo package;
        package.name = "Countryside";
        package.location = "memory";
        package.count = 14;
        CGData& choice = CGData::Instance();
        choice.SetPackage(package);
        choice.SetMode(mode);
        choice.SetPieceCount(side);
        choice.SetLevel(1);
        choice.SetParamEx(paramEx);
        CGameData& settings = CGStorageData::Instance()->GameData();
        settings[PlayOptions::FrameShownByte(mode)] = frames ? 1 : 0;
        settings[PlayOptions::FrameColourByte(mode)] = static_cast<uint8_t>(colour);
    }

    // Builds the mode's play scene through its registered factory and shows it.
    template <class Scene>
    Scene* Show(int mode)
    {
        SceneFactory factory = CSceneRegistry::FindPlay(mode);
        EXPECT_NE(factory, nullptr) << "mode " << mode << " registers its play scene";
        if (factory == nullptr) return nullptr;
        auto* scene = static_cast<Scene*>(factory(&callback, 0));
        director->replaceScene(scene);
        Step();
        Step();
        return scene;
    }

    void Step(float dt = 0.0f) { director->mainLoop(dt); }

    // From now on the screen is 640 x 960, upright.
    void Portrait()
    {
        LandscapeSetting() = false;
        width = 640;
        height = 960;
        testsupport::RunSceneShownOneToOne(width, height);
        Step();
    }

    // Touch phases at design (x, y) through the view (window y runs down).
    void Began(const ve::Vec2& p) { Send(&ve::View::handleTouchesBegin, p); }
    void Moved(const ve::Vec2& p) { Send(&ve::View::handleTouchesMove, p); }
    void Ended(const ve::Vec2& p) { Send(&ve::View::handleTouchesEnd, p); }
    void Tap(const ve::Vec2& p)
    {
        Began(p);
        Ended(p);
    }
    void Drag(const ve::Vec2& from, const ve::Vec2& to)
    {
        Began(from);
        Moved(to);
        Ended(to);
    }
    void Send(testsupport::TouchPhase phase, const ve::Vec2& p)
    {
        testsupport::SendTouch(view, phase, p.x, p.y, height);
    }

    // Draws a frame and writes it as build/screenshots/grid/<name>.png.
    void Screenshot(const std::string& name)
    {
        Step();
        EXPECT_TRUE(director->getRenderer()->savePNG(testsupport::ScreenshotFolder("grid") + name + ".png")) << name;
    }

    testsupport::TempDir tmp;
    int width = 960;
    int height = 640;
    ve::Director* director = nullptr;
    ve::View* view = nullptr;
    RecordingCallBack callback;
};

}  // namespace grid_test
