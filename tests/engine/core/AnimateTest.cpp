#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Animation.h"
#include "engine/core/Director.h"
#include "engine/io/SpriteFrame.h"
#include "engine/io/Texture2D.h"
#include "engine/scene/Scene.h"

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
        for (SpriteFrame* f : frames) f->release();
    }
    Director* d = Director::getInstance();
    std::vector<SpriteFrame*> frames;
    FrameProbe* probe = nullptr;
};

TEST_F(AnimateTest, FramesChangeAtEachDelayAndTheOriginalComesBack)
{
    probe->current = frames[3];
    Animation* anim = Animation::createWithSpriteFrames(std::vector<SpriteFrame*>{frames[0], frames[1], frames[2]}, 0.1f);
    anim->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(anim);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    probe->runAction(animate);
    EXPECT_EQ(probe->current, frames[0]) << "the first frame shows at the start";
    d->mainLoop(0.05f);
    EXPECT_EQ(probe->current, frames[0]);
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
    Animation* anim = Animation::createWithSpriteFrames(std::vector<SpriteFrame*>{frames[0], frames[1]}, 0.25f, 2);
    probe->runAction(Animate::create(anim));
    for (int i = 0; i < 5; ++i) d->mainLoop(0.25f);
    EXPECT_EQ(probe->shown, (std::vector<SpriteFrame*>{frames[0], frames[1], frames[0], frames[1]}));
    EXPECT_EQ(probe->current, frames[1]) << "without restore the last frame stays";
    EXPECT_EQ(probe->getNumberOfRunningActions(), 0u);
}

}  // namespace
