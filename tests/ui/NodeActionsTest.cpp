// Timed node actions: frame animations, delayed calls and chained sequences.
#include "ui/NodeActions.h"

#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"

using ui_test::AddFrame;
using ui_test::UiScene;

namespace {

// Builds animation frames under names that differ from test to test, then lets time pass in small
// steps to see which frame shows and when the callbacks run.
class NodeActions : public UiScene {
protected:
    void SetUp() override
    {
        UiScene::SetUp();
        // Static because gtest creates a new fixture object for each test; a plain member would
        // start again and hand out the same prefix. The first test gets names such as
        // r1_walk-1.png.
        static int run = 0;
        tag_ = "r" + std::to_string(++run) + "_";
    }
    // Sequences are kept for the whole process: each run of a test names its
    // sequences apart.
    std::string N(const std::string& name) const { return tag_ + name; }
    // Four frames seq-1 .. seq-4 under a name of the test's own.
    std::vector<ve::SpriteFrame*> Frames(const std::string& name)
    {
        std::vector<ve::SpriteFrame*> frames;
        // Numbering starts at 1, so frames[0] is the picture ending in -1.
        for (int i = 1; i <= 4; ++i) frames.push_back(AddFrame(name + "-" + std::to_string(i) + ".png", 8, 8));
        return frames;
    }
    std::string tag_;
};

}  // namespace

TEST_F(NodeActions, AnimationShowsEachFrameOnceThenCallsTheEnd)
{
    const std::vector<ve::SpriteFrame*> frames = Frames(N("walk"));
    std::vector<CAnimation*> ended;
    CAnimation* anim = CAnimation::Create(N("walk"), [&ended](CAnimation* a) { ended.push_back(a); });
    scene->addChild(anim);
    EXPECT_TRUE(anim->isFrameDisplayed(frames[0])) << "the first frame shows from the start";
    ASSERT_TRUE(anim->Run(1, false, 0.1f));
    EXPECT_TRUE(anim->IsRunning());
    // The checks fall at 0.05, 0.15 and 0.25 s, in the middle of each 0.1 s frame, so a small
    // rounding error in the time cannot move them to a neighbouring frame.
    Step(0.05f);
    EXPECT_TRUE(anim->isFrameDisplayed(frames[0]));
    Step(0.1f);
    EXPECT_TRUE(anim->isFrameDisplayed(frames[1])) << "each frame for 0.1 s";
    Step(0.1f);
    EXPECT_TRUE(anim->isFrameDisplayed(frames[2]));
    EXPECT_TRUE(ended.empty());
    // Reaches 0.55 s in total. Four frames take 0.4 s, so a second end call would have had time to
    // show up.
    Run(0.3f);
    ASSERT_EQ(ended.size(), 1u) << "the end call runs once";
    EXPECT_EQ(ended[0], anim) << "with the animation";
    EXPECT_FALSE(anim->IsRunning());
    EXPECT_EQ(anim->getParent(), scene) << "not removed without the flag";
    anim->Stop();  // idle: nothing
}

TEST_F(NodeActions, RepeatedAnimationRemovesItself)
{
    Frames(N("spin"));
    int ends = 0;
    CAnimation* anim = CAnimation::Create(N("spin"), [&ends](CAnimation*) { ++ends; });
    // The animation takes itself off the scene, which drops the scene's reference. This extra one
    // keeps the object alive for the getParent check, and the release below balances it.
    anim->retain();
    scene->addChild(anim);
    ASSERT_TRUE(anim->Run(3, true, 0.05f));
    // 3 x 4 x 0.05 = 0.6 s. This run stops at 0.55 s, just short of the end, and the next one
    // reaches 0.65 s.
    Run(0.55f);
    EXPECT_EQ(ends, 0) << "three rounds of four frames take 0.6 s";
    Run(0.1f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(anim->getParent(), nullptr) << "removed after the end call";
    anim->release();

    // Create still returns an object for an unknown name; it is Run that reports the lack of
    // frames by returning false.
    EXPECT_FALSE(CAnimation::Create("nothing")->Run(1, false, 0.1f)) << "no frames: nothing runs";
    CAnimation* stopped = CAnimation::Create(N("spin"));
    scene->addChild(stopped);
    ASSERT_TRUE(stopped->Run(-1, false, 0.05f));
    // Called before any frame has been stepped, so the action is stopped by this call and cannot
    // have run out by itself.
    stopped->Stop();
    EXPECT_EQ(stopped->getNumberOfRunningActions(), 0u) << "Stop stops the running action";
}

TEST_F(NodeActions, DelayCallFiresOnceAndGoes)
{
    int calls = 0;
    ve::Node* sender = nullptr;
    // The lambda captures locals by reference, so the delay has to run out before the test
    // returns.
    CDelayCall* call = CDelayCall::Create(0.3f, [&](CDelayCall* self) {
        ++calls;
        sender = self;
    });
    scene->addChild(call);
    // 0.25 s is short of the 0.3 s delay, and the next run takes the total to 0.35 s.
    Run(0.25f);
    EXPECT_EQ(calls, 0) << "not before the delay";
    Run(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, call);
    // A frame of zero length gives the node a chance to leave the scene without letting more time
    // pass.
    Step(0.0f);
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "the node removed itself";

    scene->addChild(CDelayCall::Create(0.1f, nullptr));
    Run(0.2f);
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "an empty call does nothing, the node still goes";
}

TEST_F(NodeActions, SequenceNestsToTheLeft)
{
    CSequence none;
    EXPECT_EQ(none.Get(), nullptr) << "an empty sequence is null";
    ve::FiniteTimeAction* a = ve::DelayTime::create(0.1f);
    CSequence one;
    one.Add(a);
    // The conversion gives the very action that was added, with no wrapper around a single entry.
    EXPECT_EQ(static_cast<ve::FiniteTimeAction*>(one), a) << "one action converts to itself";

    ve::FiniteTimeAction* b = ve::DelayTime::create(0.2f);
    ve::FiniteTimeAction* c = ve::DelayTime::create(0.3f);
    CSequence three;
    // Add returns a pointer to the sequence, which is what makes the chained call possible. The
    // plus on the next line appends to the same object, so its result can be dropped.
    three.Add(a)->Add(b);
    three + c;
    auto* outer = dynamic_cast<ve::Sequence*>(three.Get());
    ASSERT_NE(outer, nullptr);
    // Each added action wraps what is already there into a pair, so three actions give two entries
    // at the top: the pair (a, b) and then c.
    ASSERT_EQ(outer->getActions().size(), 2u);
    EXPECT_EQ(outer->getActions()[1], c) << "((a, b), c)";
    auto* inner = dynamic_cast<ve::Sequence*>(outer->getActions()[0]);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getActions()[0], a);
    // 0.1 + 0.2 + 0.3, compared with a tolerance because the sum is built up in floats.
    EXPECT_NEAR(outer->getDuration(), 0.6f, 1e-5);
}
