/*
 * Checks which sprite frames an Animate action shows and when, by running real director frames
 * over a node in the running scene. The fixture builds four frames of one texture and a probe that
 * records each frame it is handed; a test starts an action, steps the main loop by hand and
 * compares the record. The last test uses a real Sprite instead, because who owns the sprite's
 * frame is what matters there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Animation.h"
#include "engine/core/Director.h"
#include "engine/io/SpriteFrame.h"
#include "engine/io/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace ve;

namespace {

/** A node that shows frames by remembering them. */
class FrameProbe : public Node {
public:
    static FrameProbe* create()
    {
        auto* p = new FrameProbe();
        p->autorelease();
        return p;
    }
    void setDisplayFrameForAnimation(SpriteFrame* frame) override
    {
        current = frame;
        shown.push_back(frame);
    }
    SpriteFrame* getDisplayFrameForAnimation() const override { return current; }

    SpriteFrame* current = nullptr;
    // Raw pointers are enough here: the fixture holds a reference to each frame until after the
    // reset in TearDown.
    std::vector<SpriteFrame*> shown;
};

class AnimateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        d->reset();
        d->runWithScene(Scene::create());
        Texture2D* tex = Texture2D::create();
        for (int i = 0; i < 4; ++i) {
            frames.push_back(SpriteFrame::createWithTexture(tex, Rect(i * 10.f, 0, 10, 10)));
            frames.back()->retain();  // beyond the first frame's pool drain
        }
        probe = FrameProbe::create();
        d->getRunningScene()->addChild(probe);
    }
    void TearDown() override
    {
        d->reset();
        // The reset comes first so that the scene and its actions are gone before the frames lose
        // the reference taken in SetUp.
        for (SpriteFrame* f : frames) f->release();
    }
    Director* d = Director::getInstance();
    std::vector<SpriteFrame*> frames;
    FrameProbe* probe = nullptr;
};

TEST_F(AnimateTest, FramesChangeAtEachDelayAndTheOriginalComesBack)
{
    // Set directly, so the frame to restore is known without adding an entry to shown.
    probe->current = frames[3];
    Animation* anim =
        Animation::createWithSpriteFrames(std::vector<SpriteFrame*>{frames[0], frames[1], frames[2]}, 0.1f);
    anim->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(anim);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    probe->runAction(animate);
    EXPECT_EQ(probe->current, frames[0]) << "the first frame shows at the start";
    d->mainLoop(0.05f);
    EXPECT_EQ(probe->current, frames[0]);
    // 0.05 + 0.05 reaches the 0.1 s delay: the action's first step counts in full.
    d->mainLoop(0.05f);
    EXPECT_EQ(probe->current, frames[1]) << "the second frame from 0.1 s on";
    d->mainLoop(0.1f);
    EXPECT_EQ(probe->current, frames[2]);
    d->mainLoop(0.1f);
    EXPECT_EQ(probe->current, frames[3]) << "the frame shown before the start is restored";
    EXPECT_EQ(probe->shown, (std::vector<SpriteFrame*>{frames[0], frames[1], frames[2], frames[3]}));
    EXPECT_EQ(Animate::create(Animation::create(0.1f)), nullptr) << "no frames, no action";
}

TEST_F(AnimateTest, RepeatedAnimationLoopsThroughTheFrames)
{
    // Two frames of 0.25 s played twice take 1 s; the fifth step below runs past the end and must
    // show nothing more.
    Animation* anim = Animation::createWithSpriteFrames(std::vector<SpriteFrame*>{frames[0], frames[1]}, 0.25f, 2);
    probe->runAction(Animate::create(anim));
    for (int i = 0; i < 5; ++i) d->mainLoop(0.25f);
    EXPECT_EQ(probe->shown, (std::vector<SpriteFrame*>{frames[0], frames[1], frames[0], frames[1]}));
    EXPECT_EQ(probe->current, frames[1]) << "without restore the last frame stays";
    EXPECT_EQ(probe->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, TheRestoredFrameOutlivesTheSpritesOwnReference)
{
    // A sprite made from a texture holds the only reference to its own frame: the
    // first animation frame replaces it, so the action must keep it for the restore.
    Texture2D* tex = Texture2D::create();
    const Rect own(100, 0, 7, 7);
    Sprite* sprite = Sprite::createWithTexture(tex, own);
    ASSERT_NE(sprite, nullptr);
    d->getRunningScene()->addChild(sprite);
    d->mainLoop(0.f);  // the pool lets go: the sprite owns its frame alone
    Animation* anim = Animation::createWithSpriteFrames(std::vector<SpriteFrame*>{frames[0], frames[1]}, 0.1f);
    anim->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(anim));
    // A new frame of the same size takes the freed memory if the old one was let go.
    SpriteFrame* other = SpriteFrame::createWithTexture(tex, Rect(50, 50, 3, 3));
    other->retain();
    // 0.2 s of animation in three steps of 0.1 s leaves one spare step, so a rounding error cannot
    // keep the action running.
    for (int i = 0; i < 3; ++i) d->mainLoop(0.1f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    // Compares pointers first: had the frame been freed and its memory reused, the sprite could
    // now point at other.
    ASSERT_NE(sprite->getSpriteFrame(), other) << "the restored frame is the sprite's own one";
    EXPECT_EQ(sprite->getSpriteFrame()->getRect(), own) << "the frame shown before the start comes back";
    other->release();
}

}  // namespace
