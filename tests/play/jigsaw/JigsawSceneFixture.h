// A real jigsaw scene on the made assets, run by the director on a 960 x 640
// window (design units are window pixels), with a clock the test moves and
// synthetic touches in design units. Main (test) thread.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CGOptions.h"
#include "data/CGStorageData.h"
#include "data/GData.h"
#include "data/PackageInfo.h"
#include "engine/core/Director.h"
#include "framework/events/CCallOnEveryFrame.h"
#include "engine/core/View.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/render/Renderer.h"
#include "framework/input/CTouchMgr.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/Globaldef.h"
#include "play/base/CNodeWithRect.h"
#include "play/jigsaw/CPlayScene.h"
#include "shell/CSceneCallBack.h"
#include "tests/play/jigsaw/JigsawAssets.h"
#include "tests/support/TempDir.h"
#include "ui/CTipsMgr.h"

namespace jigsawtest {

// The scene with the test's clocks.
class ClockedScene : public Jigsaw::CPlayScene {
public:
    explicit ClockedScene(CSceneCallBack* callback) : CPlayScene(callback) {}
    uint32_t ms = 1000000;
    int64_t seconds = 1700000000;

protected:
    uint32_t NowMs() const override { return ms; }
    int64_t NowSeconds() const override { return seconds; }
};

class NoEnd : public CSceneCallBack {
public:
    void OnSceneEnd(ve::Scene*, int32_t sceneId, int32_t) override { ended = sceneId; }
    int ended = -1;
};

class SceneTest : public AssetsTest {
protected:
    void SetUp() override
    {
        AssetsTest::SetUp();
        ve::FileUtils::getInstance()->setWritablePath(dir.path());
        CEnviroment::Instance()->Init(dir.path().c_str(), dir.path().c_str(), "com.vestro.puzzle", "user1",
                                      "com.vestro.puzzle", "en");
        if (!CGOptions::Instance()->GetLandscapeMode()) CGOptions::Instance()->ToggleLandscapeMode();
        ve::Director* director = ve::Director::getInstance();
        director->getView()->setFrameSize(960, 640);
        director->getView()->setDesignResolutionSize(960, 640);
        director->onFrameSizeChanged();
        // The director's reset drops the per-frame hub that steps the timers.
        Korvo::CCallOnEveryFrame::Instance()->EnsureScheduled();
        CEnviroment::Instance()->SetScreenSize(960, 640);
        ASSERT_FLOAT_EQ(CEnviroment::Instance()->GetScaleX(), 1.0f);
        ASSERT_EQ(Globaldef::PosCenter(), ve::Vec2(480, 320));
        for (const char* sheet : {"ui_common", "ui_play", "ui_text_en"}) {
            ve::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                Help::GetPlistFileName(std::string(sheet) + ".plist"),
                Help::GetCryptFileName(std::string(sheet) + ".png"));
        }
        CGStorageData::Instance()->Reset();
        settings()[CGameData::kJigsawSnap] = 1;
        settings()[CGameData::kJigsawRearrange] = 1;
        // The one-time tips would cover the board; these tests play without them.
        CTipsMgr::Instance()->Dismiss(CTipsMgr::TIPS_LOCK);
        CTipsMgr::Instance()->Dismiss(CTipsMgr::TIPS_REARRANGE);
    }
    void TearDown() override
    {
        scene = nullptr;
        ve::SpriteFrameCache::getInstance()->removeSpriteFrames();
        AssetsTest::TearDown();
    }

    static CGameData& settings() { return CGStorageData::Instance()->GameData(); }

    // Chooses picture 1 of the shipped "Countryside" package at the side and
    // builds and runs the scene. rotation: the piece-rotation option (paramEx).
    ClockedScene* Open(int side, bool rotation = false)
    {
        PackageInfo package;
        package.name = "Countryside";
        package.location = "memory";
        package.hd = 1;
        package.count = 14;
        CGData& choice = CGData::Instance();
        choice.SetPackage(package);
        choice.SetMode(0);
        choice.SetLevel(1);
        choice.SetPieceCount(side);
        choice.SetParamEx(rotation ? 1 : 0);
        scene = new ClockedScene(&callback);
        scene->autorelease();
        ve::Director* director = ve::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        Frames(3);
        return scene;
    }

    // Runs frames (1/60 s each) so that moves finish and the wait ends.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) ve::Director::getInstance()->mainLoop(1.0f / 60);
    }

    // Touches in design units (window y runs down).
    void Touch(void (ve::View::*handler)(int, const int[], const float[], const float[]), int id, ve::Vec2 p)
    {
        float x = p.x, y = 640 - p.y;
        (ve::Director::getInstance()->getView()->*handler)(1, &id, &x, &y);
    }
    void Down(ve::Vec2 p, int id = 1) { Touch(&ve::View::handleTouchesBegin, id, p); }
    void MoveTo(ve::Vec2 p, int id = 1) { Touch(&ve::View::handleTouchesMove, id, p); }
    void Up(ve::Vec2 p, int id = 1) { Touch(&ve::View::handleTouchesEnd, id, p); }
    // A drag in steps, then a lift.
    void Drag(ve::Vec2 from, ve::Vec2 to, int steps = 6, int id = 1)
    {
        Down(from, id);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps), id);
        Up(to, id);
        scene->ms += 300;
    }

    // Two fingers at centre -/+ (from, 0) that move to -/+ (to, 0) and lift.
    void Pinch(ve::Vec2 centre, float from, float to)
    {
        Down(centre - ve::Vec2(from, 0), 1);
        Down(centre + ve::Vec2(from, 0), 2);
        MoveTo(centre - ve::Vec2(to, 0), 1);
        MoveTo(centre + ve::Vec2(to, 0), 2);
        Up(centre - ve::Vec2(to, 0), 1);
        Up(centre + ve::Vec2(to, 0), 2);
    }

    // The scene point of a frame-node point.
    ve::Vec2 ScenePoint(ve::Vec2 frame) const
    {
        ve::Node* node = scene->GetFrameNode()->GetNode();
        return node->convertToWorldSpace(frame);
    }
    // The piece of a column and row (0 at the bottom).
    Jigsaw::JigsawSprite* Piece(int x, int y) { return scene->GetCutter().At(x, y); }
    // Where a piece's cell centre shows on the screen.
    ve::Vec2 OnScreen(Jigsaw::JigsawSprite* piece) { return ScenePoint(piece->GetRealPos()); }

    // Draws a frame and writes it to build/screenshots/jigsaw/<name>.png.
    std::string Shot(const std::string& name)
    {
        Frames(1);
        const std::string assets = BuildSettings::kAssetsDir;
        const std::string folder = assets.substr(0, assets.find_last_of('/') + 1) + "screenshots/jigsaw/";
        ve::FileUtils::getInstance()->createDirectory(folder);
        const std::string path = folder + name + ".png";
        EXPECT_TRUE(ve::Director::getInstance()->getRenderer()->savePNG(path)) << path;
        return path;
    }

    testsupport::TempDir dir;
    NoEnd callback;
    ClockedScene* scene = nullptr;
};

}  // namespace jigsawtest
