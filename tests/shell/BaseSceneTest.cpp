/*
 * Builds small scenes on top of CBaseScene and checks what the base class does for them: the parts
 * it creates, how it joins and leaves touch and back-key input, how it reports its end, and how it
 * scales what is placed in it. TestScene counts its closes and turns each into a ShowScene call,
 * and the recorder passed as callback collects the ends that result. Input is driven either
 * through the running director with Tap and BackKey or by calling the scene's handlers directly.
 * The fixture sets a landscape screen and loads the sheets before a scene is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "framework/input/CKeyMgr.h"
#include "shell/CBaseScene.h"
#include "shell/CSceneCallBack.h"
#include "tests/shell/ShellFixture.h"
#include "ui/CMenuItemFrame.h"
#include "ui/CTTFLabel.h"

namespace {

using shell_test::EndRecorder;

// A screen whose close ends it with the picture choice and argument 7.
class TestScene : public CBaseScene {
public:
    TestScene(CSceneCallBack* callback, const std::string& background, bool close, bool touch, bool fix)
        : CBaseScene(callback, background, close, touch, fix)
    {
    }
    static TestScene* Create(CSceneCallBack* callback, bool close = true, bool touch = true, bool fix = false,
                             const std::string& background = "main_background_l.jpg")
    {
        // The scene is autoreleased, so a test that needs it beyond the current frame has to run
        // it through the director or retain it.
        auto* scene = new TestScene(callback, background, close, touch, fix);
        scene->autorelease();
        return scene;
    }
    void OnClose() override
    {
        // Counted before ShowScene, so closes shows how often OnClose was reached even when
        // ShowScene ignores the call. That lets a test tell a press that never arrived from an end
        // that was refused.
        ++closes;
        ShowScene(CSceneMgr::kSelect, 7);
    }
    int closes = 0;
};

class BaseSceneTest : public shell_test::ShellTest {
protected:
    void SetUp() override
    {
        // The base SetUp comes first. The sheets must be loaded before the tests ask for frames
        // such as "o_choose" by name, or AddSprite would give null.
        ShellTest::SetUp();
        Screen(true);
        LoadAllSheets();
    }
    static bool InKeyStack(KeyCallback* receiver)
    {
        // Compares addresses only, so it tells whether this very scene is registered, whatever
        // other receivers are present.
        for (KeyCallback* r : CKeyMgr::Instance()->GetReceivers())
            if (r == receiver) return true;
        return false;
    }
};

}  // namespace

TEST_F(BaseSceneTest, BuildsBackgroundMenuAndCloseItem)
{
    EndRecorder callback;
    TestScene* scene = TestScene::Create(&callback, true, true, true);
    ASSERT_NE(scene->GetBackground(), nullptr) << "the background picture";
    // Half of the 960 x 640 landscape design area: 960 / 2 = 480 and 640 / 2 = 320.
    EXPECT_EQ(scene->GetBackground()->getPosition(), ve::Vec2(480, 320)) << "at the design centre";
    ASSERT_NE(scene->GetMenu(), nullptr);
    EXPECT_EQ(scene->GetMenu()->getLocalZOrder(), CBaseScene::kMenuZ);
    EXPECT_EQ(scene->GetMenu()->getPosition(), ve::Vec2(0, 0));
    ASSERT_NE(scene->GetCloseItem(), nullptr);
    EXPECT_EQ(scene->GetCloseItem()->getPosition(), ve::Vec2(930, 610)) << "the close item's place in landscape";

    EXPECT_EQ(TestScene::Create(&callback, false)->GetCloseItem(), nullptr) << "no close item unless asked";
    TestScene* missing = TestScene::Create(&callback, true, true, false, "nothing.jpg");
    EXPECT_EQ(missing->GetBackground(), nullptr) << "a missing picture leaves the background null";
    EXPECT_NE(missing->GetCloseItem(), nullptr) << "the scene still works";
}

TEST_F(BaseSceneTest, EndsOnceAndLeavesInput)
{
    EndRecorder callback;
    TestScene* scene = TestScene::Create(&callback);
    director->runWithScene(scene);
    Step();
    EXPECT_TRUE(scene->IsListening()) << "joins touch dispatch when it enters";
    EXPECT_TRUE(InKeyStack(scene)) << "and back-key dispatch";

    // The close item pressed twice and the back key, all in the same frame.
    Tap(930, 610);
    // Nothing is stepped between the three inputs, so the scene must shut its input inside the
    // first close and cannot leave that to the scene switch. If it did, closes would reach 3.
    Tap(930, 610);
    BackKey();
    ASSERT_EQ(callback.ends.size(), 1u) << "the end is reported once";
    // The cast makes the pair hold two ints, the type of the recorded ends; the enum value alone
    // would give a different pair type.
    EXPECT_EQ(callback.ends[0], std::make_pair(static_cast<int>(CSceneMgr::kSelect), 7));
    EXPECT_EQ(scene->closes, 1) << "the later presses find the menu hidden and the key stack left";
    EXPECT_FALSE(scene->GetMenu()->isVisible()) << "the menu is hidden while the director switches";
    EXPECT_FALSE(scene->IsListening());
    EXPECT_FALSE(InKeyStack(scene));
    // A different screen and argument are used, so a second report would show up as a new entry
    // after the kSelect one.
    scene->ShowScene(CSceneMgr::kShop, 0);
    EXPECT_EQ(callback.ends.size(), 1u) << "a direct call after the end does nothing either";
}

TEST_F(BaseSceneTest, TouchFlagDecidesWhetherTheSceneJoinsTouches)
{
    EndRecorder callback;
    TestScene* untouched = TestScene::Create(&callback, false, false);
    director->runWithScene(untouched);
    Step();
    EXPECT_FALSE(untouched->IsListening()) << "built with touch off it never joins";
    EXPECT_TRUE(InKeyStack(untouched)) << "the back key still reaches it";

    TestScene* forgetful = TestScene::Create(&callback);
    // Holds the scene while its enter and exit are called by hand; the release at the end of the
    // test balances it.
    forgetful->retain();
    director->replaceScene(forgetful);
    Step();
    ASSERT_TRUE(forgetful->IsListening());
    // The argument true also clears the scene's wish for touches, not just the present
    // registration. The exit and enter below show the difference, since entering would otherwise
    // join touch dispatch again.
    forgetful->UnRegTouch(true);
    EXPECT_FALSE(forgetful->IsListening());
    forgetful->onExit();
    forgetful->onEnter();
    EXPECT_FALSE(forgetful->IsListening()) << "a forgotten touch flag keeps it out on the next enter";
    EXPECT_TRUE(InKeyStack(forgetful)) << "the back key joins again";
    forgetful->release();
}

TEST_F(BaseSceneTest, FixRatioScalesWhatTheScenePlacesButNotDeeperChildren)
{
    // The x scale is 960 / 1200 = 0.8 and the y scale 640 / 640 = 1. The size is set before the
    // scene is built because the close item is expected to carry the scale straight after Create.
    CEnviroment::Instance()->SetScreenSize(1200, 640);  // wider than the design area: x scale 0.8
    ASSERT_FLOAT_EQ(CEnviroment::Instance()->GetScaleX(), 0.8f);
    EndRecorder callback;
    TestScene* scene = TestScene::Create(&callback, true, true, true);
    EXPECT_FLOAT_EQ(scene->GetBackground()->getScaleX(), 1.0f) << "the background fills the design area";
    EXPECT_FLOAT_EQ(scene->GetCloseItem()->getScaleX(), 0.8f) << "the close item keeps its aspect";

    ve::Node* child = ve::Node::create();
    scene->addChild(child);
    struct Case {
        ve::Node* parent;
        float scale;
        const char* why;
    };
    // A null parent means the scene. The scene, its background and its menu are the parents under
    // which the correction applies; a node added by the caller is expected to leave its children
    // at 1.0, so whoever adds there must scale by hand.
    const Case cases[] = {{nullptr, 0.8f, "the scene itself"},
                          {scene->GetBackground(), 0.8f, "the background"},
                          {scene->GetMenu(), 0.8f, "the menu"},
                          {child, 1.0f, "a child node of the scene"}};
    for (const Case& c : cases) {
        ve::Sprite* sprite = scene->AddSprite("o_choose", ve::Vec2(10, 20), c.parent, 3);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->getScaleX(), c.scale) << "a sprite under " << c.why;
        EXPECT_EQ(sprite->getPosition(), ve::Vec2(10, 20));
        EXPECT_EQ(sprite->getLocalZOrder(), 3);
        CTTFLabel* label = scene->AddTTFLabel("Hello", 30, ve::Vec2(5, 5), c.parent);
        ASSERT_NE(label, nullptr) << "the language's font";
        EXPECT_FLOAT_EQ(label->getScaleX(), c.scale) << "a label under " << c.why;
    }
    EXPECT_FLOAT_EQ(scene->AddSprite("o_choose", ve::Vec2(0, 0), nullptr, 0, false)->getScaleX(), 1.0f)
        << "fix false keeps the sprite unscaled";
    EXPECT_EQ(scene->AddSprite("", ve::Vec2(0, 0)), nullptr);
    // An unknown frame name yields null and not an empty sprite, so callers have to check the
    // result before using it. AddMenuItem follows the same rule.
    EXPECT_EQ(scene->AddSprite("no_such_frame", ve::Vec2(0, 0)), nullptr);
    EXPECT_EQ(scene->AddMenuItem("no_such_frame", nullptr, ve::Vec2(0, 0)), nullptr);
    // The cast selects the overload that takes a ready-made item instead of a frame name.
    EXPECT_EQ(scene->AddMenuItem(static_cast<ve::MenuItem*>(nullptr), ve::Vec2(0, 0)), nullptr);
    CMenuItemFrame* item = scene->AddMenuItem("Ok", nullptr, ve::Vec2(100, 100));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getParent(), scene->GetMenu());
    // Only x is corrected here, since the screen is wider than the design area but just as high.
    EXPECT_FLOAT_EQ(item->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(item->getScaleX(), 0.8f) << "menu items are scaled with the flag set";

    TestScene* plain = TestScene::Create(&callback, true, true, false);
    EXPECT_FLOAT_EQ(plain->AddSprite("o_choose", ve::Vec2(0, 0))->getScaleX(), 1.0f) << "without the flag";
    EXPECT_FLOAT_EQ(plain->AddMenuItem("Ok", nullptr, ve::Vec2(0, 0))->getScaleX(), 1.0f);
}

TEST_F(BaseSceneTest, OnlyTheBackKeyIsHandled)
{
    EndRecorder callback;
    // The scene is never run, so the key handler is tested by itself, without the key manager. Its
    // return value tells whether the key was consumed.
    TestScene* scene = TestScene::Create(&callback);
    EXPECT_FALSE(scene->onKeyDown(ve::KeyCode::MENU)) << "another key goes on to older receivers";
    EXPECT_EQ(scene->closes, 0);
    EXPECT_TRUE(scene->onKeyDown(ve::KeyCode::BACK));
    EXPECT_EQ(scene->closes, 1);
}
