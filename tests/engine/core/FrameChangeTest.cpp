// The director draws a frame only when something seen changed since the frame
// before: each kind of change draws one frame, an unchanged frame draws nothing
// and leaves the last frame in the buffer, and running actions draw every frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/StatsDisplay.h"
#include "engine/core/View.h"
#include "engine/io/SpriteFrame.h"
#include "engine/io/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace ve;

namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Returns a 4x4 RGBA texture of one opaque colour. The caller gets no reference of its own: it has
// to retain the texture or hand it to something that does before the next frame ends.
Texture2D* solidTexture(uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> px(4 * 4 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    Texture2D* t = Texture2D::create();
    t->initWithData(px.data(), px.size(), PixelFormat::RGBA8888, 4, 4);
    return t;
}

/** A running scene of one of each kind of node, drawn once. */
class FrameChangeTest : public ::testing::Test {
protected:
    // Builds the whole starting state anew, the view's sizes included, because
    // EachKindOfChangeDrawsOneFrame calls TearDown and SetUp by hand between cases that change
    // those too.
    void SetUp() override
    {
        director->reset();
        // Frame and design size are equal, so one design unit is one pixel and the tests can read
        // pixels at known places. The director is told once the new sizes are set.
        director->getView()->setFrameSize(96, 64);
        director->getView()->setDesignResolutionSize(96, 64);
        director->onFrameSizeChanged();
        scene = Scene::create();
        layer = LayerColor::create(Color4B(20, 40, 60, 255));
        scene->addChild(layer);
        texture = solidTexture(200, 0, 0);
        sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(20, 20);
        scene->addChild(sprite);
        label = Label::createWithTTF("a", kFont, 12);
        ASSERT_NE(label, nullptr) << "the desktop font is installed";
        label->setPosition(60, 40);
        scene->addChild(label);
        shapes = DrawNode::create();
        shapes->drawDot(Vec2(80, 10), 3, Color4F(0, 1, 0, 1));
        scene->addChild(shapes);
        clip = ClippingNode::create(Rect(0, 0, 10, 10));
        scene->addChild(clip);
        box = Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 4, 4)));
        box->setPosition(40, 50);
        scene->addChild(box);
        director->runWithScene(scene);
        // Draws the scene once, so that whatever a test sees drawn later comes from its own
        // change.
        director->mainLoop(1.f / 60);
        ASSERT_TRUE(director->frameChanged()) << "the first frame is drawn";
    }
    void TearDown() override { director->reset(); }

    /** Runs one frame; true when it was drawn. */
    bool frame()
    {
        director->mainLoop(1.f / 60);
        return director->frameChanged();
    }

    Director* director = Director::getInstance();
    // Plain pointers that the running scene keeps valid; after a reset they must not be used until
    // SetUp fills them again.
    Scene* scene = nullptr;
    LayerColor* layer = nullptr;
    Texture2D* texture = nullptr;
    Sprite* sprite = nullptr;
    Label* label = nullptr;
    DrawNode* shapes = nullptr;
    ClippingNode* clip = nullptr;
    Scale9Sprite* box = nullptr;
};

}  // namespace

TEST_F(FrameChangeTest, AnUnchangedFrameDrawsNothingAndKeepsTheLastFrame)
{
    // pixelAt counts rows from the top while the scene counts from the bottom: the sprite at (20,
    // 20) is found in row 64 - 20 = 44.
    const Color4B before = director->getRenderer()->pixelAt(20, 44);
    const uint64_t drawn = director->getDrawnFrames();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(frame()) << "nothing changed in frame " << i;
    EXPECT_EQ(director->getDrawnFrames(), drawn) << "no drawing at all";
    EXPECT_EQ(director->getRenderer()->pixelAt(20, 44), before)
        << "the buffer (a screenshot) still shows the last frame";
    EXPECT_EQ(before, Color4B(200, 0, 0, 255)) << "the sprite is in it";
    // One frame from SetUp and the five above; they count although only the first was drawn.
    EXPECT_EQ(director->getTotalFrames(), 6u) << "the frames still run (scheduler, input)";
}

TEST_F(FrameChangeTest, EachKindOfChangeDrawsOneFrame)
{
    Texture2D* other = solidTexture(0, 0, 200);
    other->retain();  // lives through the fresh scenes below
    std::vector<uint8_t> blue(4 * 4 * 4, 255);
    // The lambdas capture the fixture rather than its nodes, so sprite, label and the rest are
    // looked up when change runs and name the nodes of the latest SetUp. The locals other and blue
    // are captured by reference and must outlive the loop.
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"position", [&] { sprite->setPosition(21, 20); }},
        {"scale", [&] { sprite->setScale(2); }},
        {"rotation", [&] { sprite->setRotation(30); }},
        {"anchor", [&] { sprite->setAnchorPoint(Vec2(0, 0)); }},
        {"content size", [&] { layer->setContentSize(Size(50, 50)); }},
        {"visibility", [&] { sprite->setVisible(false); }},
        {"opacity", [&] { sprite->setOpacity(100); }},
        {"colour", [&] { sprite->setColor(Color3B(1, 2, 3)); }},
        {"cascading opacity", [&] { scene->setCascadeOpacityEnabled(true); }},
        {"z order", [&] { sprite->setLocalZOrder(-5); }},
        {"a child added", [&] { scene->addChild(Node::create()); }},
        {"a child removed", [&] { shapes->removeFromParent(); }},
        {"every child removed", [&] { clip->addChild(Node::create()), frame(), clip->removeAllChildren(); }},
        {"sprite texture", [&] { sprite->setTexture(other); }},
        {"sprite frame", [&] { sprite->setSpriteFrame(SpriteFrame::createWithTexture(other, Rect(0, 0, 2, 2))); }},
        {"sprite rectangle", [&] { sprite->setTextureRect(Rect(0, 0, 2, 2)); }},
        {"sprite flip", [&] { sprite->setFlippedX(true); }},
        {"sprite grayscale", [&] { sprite->setGrayscale(true); }},
        {"label text", [&] { label->setString("b"); }},
        {"label colour", [&] { label->setTextColor(Color4B(255, 0, 0, 255)); }},
        {"label outline", [&] { label->enableOutline(Color4B(0, 0, 255, 255), 1); }},
        {"draw node shape", [&] { shapes->drawLine(Vec2(0, 0), Vec2(5, 5), Color4F(1, 1, 1, 1)); }},
        {"draw node cleared", [&] { shapes->clear(); }},
        {"texture refilled", [&] { texture->updateWithData(blue.data(), blue.size(), PixelFormat::RGBA8888, 4, 4); }},
        {"clip rectangle", [&] { clip->setClippingRect(Rect(0, 0, 20, 20)); }},
        {"clipping off", [&] { clip->setClippingEnabled(false); }},
        {"nine-slice insets", [&] { box->setCapInsets(Rect(1, 1, 2, 2)); }},
        {"nine-slice frame", [&] { box->setSpriteFrame(SpriteFrame::createWithTexture(other, Rect(0, 0, 4, 4))); }},
        {"scene replaced", [&] { director->replaceScene(Scene::create()); }},
        {"design size", [&] { director->getView()->setDesignResolutionSize(48, 32); }},
        {"frame size", [&] { director->getView()->setFrameSize(48, 32), director->onFrameSizeChanged(); }},
        {"clear colour", [&] { director->setClearColor(Color4B(9, 9, 9, 255)); }},
        {"statistics off again", [&] { director->setDisplayStats(true), frame(), director->setDisplayStats(false); }},
    };
    // Each case gets a fresh scene, since an earlier change such as a hidden sprite would keep
    // later ones from showing. Two cases call frame() inside change: the added child, or the
    // switched-on statistics, must be drawn first so that only taking them away is left to cause
    // the frame checked here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Without this, a change left over from SetUp could pass for the one under test.
        ASSERT_FALSE(frame()) << "settled before the change";
        c.change();
        EXPECT_TRUE(frame()) << "the change is drawn";
        EXPECT_FALSE(frame()) << "and only once";
    }
    other->release();
}

TEST_F(FrameChangeTest, TheSameValueAgainOrAChangeOffScreenDrawsNothing)
{
    Sprite* offScreen = Sprite::createWithTexture(texture);  // in no running scene
    // Nothing else owns this sprite, so the pool would free it after the first frame() while the
    // last case still uses it.
    offScreen->retain();
    // The cases share one scene and leave it as it is: SetUp or the defaults already gave each of
    // these values, and the last one touches only a sprite outside the scene.
    const std::function<void()> cases[] = {
        [&] { sprite->setPosition(20, 20); },
        [&] { sprite->setScale(1); },
        [&] { sprite->setVisible(true); },
        [&] { sprite->setColor(Color3B::WHITE); },
        [&] { sprite->setTexture(texture); },
        [&] { sprite->setFlippedY(false); },
        [&] { label->setString("a"); },
        [&] { director->setClearColor(director->getClearColor()); },
        [&] { offScreen->setPosition(5, 5), offScreen->setTexture(nullptr), offScreen->addChild(Node::create()); },
    };
    int i = 0;
    for (const auto& change : cases) {
        change();
        EXPECT_FALSE(frame()) << "case " << i++;
    }
    offScreen->release();
}

TEST_F(FrameChangeTest, AnActionDrawsEveryFrameWhileItRunsAndThenStops)
{
    sprite->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    int drawn = 0;
    // 30 frames of 1/60 s make up the 0.5 s of the move.
    for (int i = 0; i < 30; ++i) drawn += frame() ? 1 : 0;
    EXPECT_EQ(drawn, 30) << "every frame of the move is drawn";
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(frame()) << "the action is done: nothing moves";

    // An action that changes nothing yet (a delay before a fade) still keeps
    // the frames coming: the engine cannot tell what a running action will show.
    sprite->runAction(Sequence::create(DelayTime::create(0.1f), FadeOut::create(0.1f)));
    // 0.2 s is 12 frames: about 6 of delay, in which the sprite looks the same, then 6 of fading.
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(frame()) << "frame " << i << " of the sequence";
    // Not checked, because the float sum of the steps may finish the sequence in frame 12 or in
    // this one.
    frame();
    EXPECT_FALSE(frame());

    // Paused, the action stands still and nothing is drawn.
    sprite->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    EXPECT_TRUE(frame());
    director->pause();
    EXPECT_FALSE(frame()) << "a paused director steps no action";
    director->resume();
    EXPECT_TRUE(frame());
}

TEST_F(FrameChangeTest, WhatAHiddenNodeDoesIsNotDrawnUntilItShows)
{
    Node* hidden = Node::create();
    Sprite* blinking = Sprite::createWithTexture(texture);
    hidden->addChild(blinking);
    scene->addChild(hidden);
    hidden->setVisible(false);
    // Uses up the change of adding and hiding the node, which would otherwise be drawn in the loop
    // below.
    frame();
    // The running action and the new position belong to a child that is itself visible; its hidden
    // parent is what keeps both from being drawn.
    blinking->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.2f), FadeIn::create(0.2f))));
    blinking->setPosition(10, 10);
    // 20 frames are 0.33 s, past the end of the 0.2 s fade-out and into the fade-in, so the switch
    // between the two is covered too.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(frame()) << "a blinking item kept hidden, frame " << i;
    hidden->setVisible(true);
    EXPECT_TRUE(frame()) << "showing it is drawn";
    EXPECT_TRUE(frame()) << "and from then on its blinking";
    hidden->setVisible(false);
    EXPECT_TRUE(frame()) << "hiding it is drawn";
    EXPECT_FALSE(frame());
}

TEST_F(FrameChangeTest, ATimerDrawsOnlyTheFramesItChangesSomething)
{
    int calls = 0;
    // Fires about every sixth frame, 0.1 s at 60 frames a second. Unlike a running action, a
    // scheduled timer does not cause drawing by itself; the new position does.
    sprite->schedule([&](float) { sprite->setPositionX(sprite->getPositionX() + 1), ++calls; }, 0.1f, "step");
    int drawn = 0;
    for (int i = 0; i < 60; ++i) drawn += frame() ? 1 : 0;
    // One second holds ten intervals; rounding in the sums may push the tenth call past the last
    // frame, hence 9.
    EXPECT_GE(calls, 9);
    EXPECT_EQ(drawn, calls) << "one drawn frame a timer call, none between";
}

TEST_F(FrameChangeTest, AStoppedLoopDrawsNothingAndDrawsTheChangeWhenItStartsAgain)
{
    director->stopAnimation();
    sprite->setPosition(50, 50);
    EXPECT_FALSE(frame()) << "no frame runs while stopped";
    director->startAnimation();
    EXPECT_TRUE(frame()) << "the change made meanwhile is drawn";
    // Nothing in the scene changed; the mark alone causes the draw.
    director->markFrameChanged();
    EXPECT_TRUE(frame()) << "a host that drew over the frame asks for it again";
}

TEST_F(FrameChangeTest, TheStatisticsDrawEveryFrameInTheLowerLeftCorner)
{
    EXPECT_FALSE(director->isDisplayStats()) << "off by default";
    const Color4B corner = director->getRenderer()->pixelAt(3, 62);
    director->setDisplayStats(true);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame()) << "the frame time changes every frame";
    bool marked = false;
    for (int y = 40; y < 64; ++y)
        for (int x = 0; x < 30; ++x) marked = marked || director->getRenderer()->pixelAt(x, y) != corner;
    EXPECT_TRUE(marked) << "something is written in the corner";
    // (90, 5) is near the top right, away from the nodes and the text, so the layer's colour
    // shows.
    EXPECT_EQ(director->getRenderer()->pixelAt(90, 5), Color4B(20, 40, 60, 255))
        << "the rest of the frame is the scene's";
    EXPECT_EQ(StatsDisplay::frameLine(16.66), "16.7 ms");
    EXPECT_EQ(StatsDisplay::quadLine(1600), "1600 quads");
}

TEST_F(FrameChangeTest, TheStatisticsCountTheFramesQuads)
{
    Renderer* renderer = director->getRenderer();
    const uint64_t before = renderer->quadCount();
    // Forces a draw; an unchanged frame would add no quads.
    director->markFrameChanged();
    frame();
    // The sprite, the label and the nine slices of the box.
    EXPECT_EQ(renderer->quadCount() - before, 11u) << "every textured quad of the frame is counted";
}
