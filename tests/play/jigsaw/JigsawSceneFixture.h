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
#include "engine/core/View.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/render/Renderer.h"
#include "framework/events/CCallOnEveryFrame.h"
#include "framework/input/CTouchMgr.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/Globaldef.h"
#include "play/base/CNodeWithRect.h"
#include "play/jigsaw/CPlayScene.h"
#include "shell/CSceneCallBack.h"
#include "tests/play/jigsaw/JigsawAssets.h"
#include "tests/play/jigsaw/JigsawStage.h"
#include "tests/support/ManualClock.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TempDir.h"
#include "tests/support/ViewInput.h"
#include "ui/CTipsMgr.h"

namespace jigsaw_test {

// The scene as the tests open it; its time is the fixture's clock.
using ClockedScene = Jigsaw::CPlayScene;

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
        StageLandscape(dir.path(), "user1");
        ASSERT_FLOAT_EQ(CEnviroment::Instance()->GetScaleX(), 1.0f);
        ASSERT_EQ(Globaldef::PosCenter(), ve::Vec2(480, 320));
        CGStorageData::Instance()->Reset();
        settings()[CGameData::kJigsawSnap] = 1;
        settings()[CGameData::kJigsawRearrange] = 1;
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
        ChooseCountryside(side, rotation ? 1 : 0);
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
    void Touch(testsupport::TouchPhase phase, int id, ve::Vec2 p)
    {
        testsupport::SendTouch(ve::Director::getInstance()->getView(), phase, p.x, p.y, 640, id);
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
        clock.AdvanceMs(300);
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
        const std::string path = testsupport::ScreenshotFolder("jigsaw") + name + ".png";
        EXPECT_TRUE(ve::Director::getInstance()->getRenderer()->savePNG(path)) << path;
        return path;
    }

    testsupport::TempDir dir;
    NoEnd callback;
    ClockedScene* scene = nullptr;
    testsupport::ManualClock clock;
};

}  // namespace jigsaw_test
