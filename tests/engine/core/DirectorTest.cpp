/*
 * Steps the shared Director by hand and checks what a frame does: scene changes, pausing, the
 * autorelease pool, the queue of functions for the main thread, and reset. A scene replacement
 * waits for the next mainLoop call, so the state is looked at both before and after that call.
 * LoggingScene writes its life cycle to g_log, which turns the order of exit, cleanup, enter and
 * destruction into a list to compare. The fixture resets the Director before and after each test,
 * since the Director outlives them.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/ActionManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/core/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Scene.h"

using namespace ve;

namespace {

std::vector<std::string> g_log;

/** A scene that logs its life cycle under a name. */
class LoggingScene : public Scene {
public:
    static LoggingScene* create(const std::string& name)
    {
        auto* s = new LoggingScene(name);
        s->init();
        s->autorelease();
        return s;
    }
    void onEnter() override
    {
        // The base call comes first here and last in onExit and cleanup: enter is logged once
        // entering is done, exit before leaving starts.
        Scene::onEnter();
        g_log.push_back(_tagName + ".enter");
    }
    void onExit() override
    {
        g_log.push_back(_tagName + ".exit");
        Scene::onExit();
    }
    void cleanup() override
    {
        g_log.push_back(_tagName + ".cleanup");
        Scene::cleanup();
    }
    ~LoggingScene() override { g_log.push_back(_tagName + ".destroyed"); }

private:
    explicit LoggingScene(std::string name) : _tagName(std::move(name)) {}
    std::string _tagName;
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::getInstance()->reset();
        // Cleared after the reset, which may itself destroy a scene and log that.
        g_log.clear();
    }
    void TearDown() override { Director::getInstance()->reset(); }
    Director* d = Director::getInstance();
};

TEST_F(DirectorTest, ReplaceTakesEffectAtNextFrameWithExitBeforeEnter)
{
    auto* a = LoggingScene::create("A");
    d->runWithScene(a);
    d->mainLoop(0.016f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.enter"})) << "the first scene enters at once";

    g_log.clear();
    auto* b = LoggingScene::create("B");
    d->replaceScene(b);
    EXPECT_EQ(d->getRunningScene(), a) << "the old scene keeps running until the next frame";
    EXPECT_TRUE(g_log.empty()) << "nothing happens before the next frame";

    d->mainLoop(0.016f);
    EXPECT_EQ(d->getRunningScene(), b);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.exit", "A.cleanup", "B.enter", "A.destroyed"}))
        << "old exit and cleanup come before the new enter; the old scene is released";
    EXPECT_EQ(d->getSceneCount(), 1u);
}

TEST_F(DirectorTest, PushKeepsTheSceneUnderAndPopReturnsToIt)
{
    auto* a = LoggingScene::create("A");
    d->runWithScene(a);
    d->pushScene(LoggingScene::create("B"));
    d->mainLoop(0.f);
    EXPECT_EQ(d->getSceneCount(), 2u);
    EXPECT_FALSE(a->isRunning()) << "the scene under a pushed one is not running";

    g_log.clear();
    d->popScene();
    d->mainLoop(0.f);
    EXPECT_EQ(d->getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
    // A enters a second time without having been created again; only B, which left the stack, is
    // cleaned up and destroyed.
    EXPECT_EQ(g_log, (std::vector<std::string>{"B.exit", "B.cleanup", "A.enter", "B.destroyed"}));

    g_log.clear();
    d->popScene();
    d->mainLoop(0.f);
    EXPECT_EQ(d->getRunningScene(), nullptr) << "popping the last scene ends the run";
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.exit", "A.cleanup", "A.destroyed"}));
}

TEST_F(DirectorTest, PauseFreezesActionsAndTimersButNotInput)
{
    auto* scene = Scene::create();
    d->runWithScene(scene);
    auto* node = Node::create();
    scene->addChild(node);
    node->setContentSize(Size(100, 100));
    node->runAction(MoveBy::create(1.f, Vec2(100, 0)));
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.f, "tick");
    int touches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++touches;
        return true;
    };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);

    d->mainLoop(0.25f);
    // A quarter of the 1 s move over 100 units: 100 * 0.25 = 25.
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.f);
    EXPECT_EQ(ticks, 1);

    d->pause();
    d->mainLoop(0.25f);
    d->mainLoop(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.f) << "actions stand still while paused";
    EXPECT_EQ(ticks, 1) << "timers stand still while paused";
    int id = 1;
    float x = 10, y = 630;  // window pixels: near the bottom-left, inside the node
    d->getView()->handleTouchesBegin(1, &id, &x, &y);
    EXPECT_EQ(touches, 1) << "input still flows while paused";

    d->resume();
    // The 0.5 s spent paused is not caught up: one more step of 0.25 s moves the node from 25 to
    // 50.
    d->mainLoop(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.f);
    EXPECT_EQ(ticks, 2);
}

TEST_F(DirectorTest, StoppedAnimationSkipsFramesAndAutoreleasedObjectsDieAfterAFrame)
{
    int calls = 0;
    d->getScheduler()->schedule([&](float) { ++calls; }, this, 0.f, false, "k");
    d->stopAnimation();
    d->mainLoop(0.1f);
    EXPECT_EQ(calls, 0) << "a stopped loop does nothing";
    EXPECT_EQ(d->getTotalFrames(), 0u);
    d->startAnimation();

    auto* n = Node::create();
    // One reference is the pool's, dropped at the end of the frame, and one is this test's, which
    // keeps n readable after the drain.
    n->retain();
    EXPECT_EQ(n->getReferenceCount(), 2u);
    d->mainLoop(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->getReferenceCount(), 1u) << "the pool is drained after the frame";
    n->release();
}

TEST_F(DirectorTest, MainThreadQueueRunsInOrderAtTheStartOfTheNextFrame)
{
    std::vector<int> order;
    bool ranBeforeUpdate = false;
    // Runs in the scheduler step of the same frame and notes whether the queue had been worked off
    // by then.
    d->getScheduler()->schedule([&](float) { ranBeforeUpdate = order.size() == 400; }, this, 0.f, false, "k");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is copied because the loop goes on while the thread runs. The vector needs no lock:
        // the threads only queue, and push_back happens later inside mainLoop.
        threads.emplace_back([t, &order]() {
            for (int i = 0; i < 100; ++i)
                Director::getInstance()->getScheduler()->performFunctionInMainThread(
                    [t, i, &order]() { order.push_back(t * 1000 + i); });
        });
    }
    // All threads must be done before the frame, or fewer than 400 functions might be queued.
    for (auto& th : threads) th.join();
    EXPECT_TRUE(order.empty()) << "queued functions wait for the frame";
    d->mainLoop(0.f);
    ASSERT_EQ(order.size(), 400u);
    EXPECT_TRUE(ranBeforeUpdate) << "the queue runs before the scheduler steps";
    // Starts at -1 so that the first index, 0, already counts as greater.
    std::vector<int> last(4, -1);
    for (int v : order) {
        // Undoes t * 1000 + i: 2057 is thread 2, function 57. The order between threads is left
        // open.
        int t = v / 1000, i = v % 1000;
        EXPECT_GT(i, last[static_cast<size_t>(t)]) << "each thread's functions run in the order queued";
        last[static_cast<size_t>(t)] = i;
    }
}

TEST_F(DirectorTest, ResetLeavesNothingBehind)
{
    auto* scene = LoggingScene::create("A");
    d->runWithScene(scene);
    auto* node = Node::create();
    scene->addChild(node);
    node->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
    d->getScheduler()->performFunctionInMainThread([] { ADD_FAILURE() << "the queue is emptied by reset"; });
    d->getEventDispatcher()->addEventListenerWithFixedPriority(EventListenerTouchOneByOne::create(), 1);
    d->pause();
    d->reset();
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_EQ(d->getEventDispatcher()->getListenerCount(), 0u);
    EXPECT_FALSE(d->isPaused());
    // No frame ran since the scene was created, so the reset must let go of the pool's reference
    // too for the destructor to have run.
    EXPECT_EQ(g_log.back(), "A.destroyed");
    // A frame with no scene must work, and it would run the queued failure if the reset had kept
    // it.
    d->mainLoop(0.f);
}

}  // namespace
