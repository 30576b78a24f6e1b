/*
 * Runs actions on a node in a live scene and checks where the node stands after a known amount of
 * time. Time moves only when a test calls the director's main loop with a chosen step, so results
 * do not depend on the machine's speed. Callbacks append to a log or counter, which shows order
 * and number of calls. The director is a singleton, so the fixture resets it before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ActionManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

using namespace ve;

namespace {

/** A running scene with one node; frames are stepped by hand. */
class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        d->reset();
        scene = Scene::create();
        d->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    void TearDown() override { d->reset(); }
    // Most tests step by 0.25 s, which a float holds exactly, so four frames add up to exactly 1 s
    // and ends fall on a frame boundary.
    void frames(int n, float dt)
    {
        for (int i = 0; i < n; ++i) d->mainLoop(dt);
    }

    Director* d = Director::getInstance();
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionsTest, SequenceRunsItsPartsInTurnWithInstantsAtTheirMoment)
{
    std::vector<std::string> log;
    node->runAction(
        Sequence::create(MoveBy::create(1.f, Vec2(100, 0)),
                         CallFunc::create([&] { log.push_back("x=" + std::to_string(int(node->getPositionX()))); }),
                         MoveTo::create(0.5f, Vec2(100, 50)), CallFunc::create([&] { log.push_back("end"); })));
    frames(4, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.f);
    EXPECT_EQ(log, (std::vector<std::string>{"x=100"})) << "the call comes right when the first move ends";
    d->mainLoop(0.25f);
    // 0.25 s of the 0.5 s move have passed, which takes y from 0 to 25 on its way to 50.
    EXPECT_FLOAT_EQ(node->getPositionY(), 25.f) << "the second move is half-way";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    d->mainLoop(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"x=100", "end"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "a finished action is removed";
    EXPECT_FLOAT_EQ(node->getPositionY(), 50.f);
}

TEST_F(ActionsTest, ALongFrameFinishesEveryPartOfASequenceInOrder)
{
    std::string order;
    node->runAction(Sequence::create(CallFunc::create([&] { order += "a"; }), DelayTime::create(0.3f),
                                     CallFunc::create([&] { order += "b"; }), MoveBy::create(0.3f, Vec2(0, 30)),
                                     CallFunc::create([&] { order += "c"; })));
    // The parts need 0.6 s together, so the time left over after each one has to be carried into
    // the next within the same frame.
    d->mainLoop(5.f);
    EXPECT_EQ(order, "abc");
    EXPECT_FLOAT_EQ(node->getPositionY(), 30.f);
}

TEST_F(ActionsTest, RepeatAndRepeatForever)
{
    int calls = 0;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })), 3));
    // 1.25 s hold two full passes of 0.5 s and half of the third, which then ends at 1.5 s.
    frames(5, 0.25f);
    EXPECT_EQ(calls, 2);
    frames(10, 0.25f);
    EXPECT_EQ(calls, 3) << "repeat 3 calls three times";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    node->setRotation(0.f);
    auto* forever = RepeatForever::create(RotateBy::create(1.f, 90.f));
    forever->setTag(7);
    node->runAction(forever);
    // 2.5 s at 90 degrees a second make 225: two full loops and half of a third.
    frames(10, 0.25f);
    EXPECT_NEAR(node->getRotation(), 225.f, 1e-3f) << "each loop starts from where the last one ended";
    EXPECT_EQ(node->getActionByTag(7), forever);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    frames(2, 0.25f);
    EXPECT_NEAR(node->getRotation(), 225.f, 1e-3f);
}

TEST_F(ActionsTest, RemoveSelfAndCleanupStopActions)
{
    // RemoveSelf drops the scene's reference, so the test needs its own to look at the node
    // afterwards.
    node->retain();
    int after = 0;
    node->runAction(
        Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    auto* sibling = Node::create();
    scene->addChild(sibling);
    sibling->runAction(MoveBy::create(1.f, Vec2(100, 0)));
    frames(2, 0.25f);
    EXPECT_EQ(node->getParent(), nullptr) << "the node removed itself";
    EXPECT_EQ(after, 0) << "removal with cleanup stops the rest of the sequence";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getReferenceCount(), 1u) << "only the test's reference is left";
    node->release();

    sibling->retain();
    // After 0.5 s the sibling is at x = 50. Without cleanup its move is kept but paused, so the
    // next frame adds nothing, and the frame after it is added again brings it to 75.
    sibling->removeFromParentAndCleanup(false);
    EXPECT_EQ(sibling->getNumberOfRunningActions(), 1u) << "removal without cleanup keeps the actions";
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(sibling->getPositionX(), 50.f) << "but they stand still while the node is off the scene";
    scene->addChild(sibling);
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(sibling->getPositionX(), 75.f);
    sibling->removeFromParent();
    EXPECT_EQ(sibling->getNumberOfRunningActions(), 0u);
    sibling->release();
}

TEST_F(ActionsTest, StoppingAllActionsFromInsideAnActionIsSafe)
{
    int calls = 0;
    // The sequence is still being stepped when its own callback stops it. The second call would
    // raise the counter to 2, so 1 shows that the rest of the sequence was dropped.
    node->runAction(Sequence::create(CallFunc::create([&] {
                                         node->stopAllActions();
                                         ++calls;
                                     }),
                                     CallFunc::create([&] { ++calls; })));
    node->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    frames(3, 0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.f) << "the move was stopped before its first step";
}

TEST_F(ActionsTest, SpawnEaseFadeScaleAndClone)
{
    node->setOpacity(0);
    // A spawn lasts as long as its longest part. At 0.5 s the fade is half-way, the scale has
    // already finished and must hold its value, and the ease has covered 0.5 squared, a quarter of
    // the move.
    auto* spawn = Spawn::create(FadeIn::create(1.f), ScaleTo::create(0.5f, 2.f),
                                EaseIn::create(MoveBy::create(1.f, Vec2(100, 0)), 2.f));
    ASSERT_NE(spawn, nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.f);
    node->runAction(spawn);
    d->mainLoop(0.5f);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    EXPECT_FLOAT_EQ(node->getScale(), 2.f);
    EXPECT_NEAR(node->getPositionX(), 25.f, 1e-3f) << "ease-in: t^2 at half time";
    d->mainLoop(0.5f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.f) << "ease reaches the end exactly";

    auto* other = Node::create();
    scene->addChild(other);
    auto* move = MoveBy::create(1.f, Vec2(-50, 20));
    // The sequence gets a copy and a reversed copy; the original is never run and only serves as a
    // pattern.
    other->runAction(Sequence::create(move->clone(), move->reverse()));
    d->mainLoop(1.f);
    EXPECT_EQ(other->getPosition(), Vec2(-50, 20)) << "the copy moves by the same displacement";
    d->mainLoop(1.f);
    EXPECT_EQ(other->getPosition(), Vec2(0, 0)) << "the reverse moves back";
    // A MoveTo knows its target but no displacement, so it has no reverse; callers must expect
    // null here and for an empty sequence.
    EXPECT_EQ(MoveTo::create(1.f, Vec2())->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
}

/** An interval action written outside the engine, as the game writes them. */
class Counter : public ActionInterval {
public:
    // The caller's vector is only pointed to, so it must outlive the action. autorelease hands
    // over the creation reference, so callers need not release the result.
    static Counter* create(float d, std::vector<float>* seen)
    {
        auto* c = new Counter();
        c->initWithDuration(d);
        c->_seen = seen;
        c->autorelease();
        return c;
    }
    void update(float t) override { _seen->push_back(t); }
    // A copy reports into the same vector as the original.
    Counter* clone() const override { return create(_duration, _seen); }
    Counter* reverse() const override { return nullptr; }
    void stop() override
    {
        // Progress runs from 0 to 1, so -1 cannot be mistaken for an update.
        _seen->push_back(-1.f);
        ActionInterval::stop();
    }

private:
    std::vector<float>* _seen = nullptr;
};

TEST_F(ActionsTest, SubclassedIntervalActionSeesProgressAndStop)
{
    std::vector<float> seen;
    node->runAction(Counter::create(1.f, &seen));
    // Three frames make 1.2 s for a 1 s action: updates at 0.4, 0.8 and a clamped 1, then the stop
    // mark, four entries in all.
    frames(3, 0.4f);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[0], 0.4f, 1e-5f);
    EXPECT_NEAR(seen[1], 0.8f, 1e-5f);
    EXPECT_EQ(seen[2], 1.f) << "the last step is clamped to 1";
    EXPECT_EQ(seen[3], -1.f) << "stop follows the end";
}

TEST_F(ActionsTest, ActionsOfANodeNotYetOnTheSceneWaitForIt)
{
    auto* loose = Node::create();
    loose->retain();  // actions do not keep their node alive
    loose->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 0.f);
    scene->addChild(loose);
    // Only this half second counts. Had the two earlier frames counted too, the move would be
    // complete at x = 10 instead of 5.
    frames(1, 0.5f);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 5.f);
    // The scene has held its own reference since addChild, so the test can give up its own here.
    loose->release();
}

}  // namespace
