/*
 * Feeds touches and keys through the Director's view and checks which listeners hear of them and
 * in what order. The fixture's listen helper makes listeners that write their name, the event and
 * the touch id to a log, and down, move and up play one finger. A listener that returns true from
 * onTouchBegan claims the touch and gets its later events; one that also swallows it hides it from
 * the listeners after it. The tests compare the log, some clearing it between phases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

using namespace ve;

namespace {

/** A running scene and a log of which listener saw what. Touches are fed
 *  through the view in window pixels (frame = design = 960x640). */
class TouchDispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        d->reset();
        // Other tests of this program change the view: start from 960x640 shown 1:1.
        d->getView()->setFrameSize(960, 640);
        d->getView()->setDesignResolutionSize(960, 640);
        d->onFrameSizeChanged();
        scene = Scene::create();
        d->runWithScene(scene);
    }
    // Drops the listeners while the fixture still exists: their callbacks write to its log.
    void TearDown() override { d->reset(); }

    // claim is what onTouchBegan returns. With a null node the listener is not registered, and the
    // caller adds it with a fixed priority.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim, bool swallow)
    {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch* t, Event*) {
            log.push_back(name + ".began" + std::to_string(t->getId()));
            return claim;
        };
        l->onTouchMoved = [this, name](Touch* t, Event*) {
            log.push_back(name + ".moved" + std::to_string(t->getId()));
        };
        l->onTouchEnded = [this, name](Touch* t, Event*) {
            log.push_back(name + ".ended" + std::to_string(t->getId()));
        };
        l->onTouchCancelled = [this, name](Touch* t, Event*) {
            log.push_back(name + ".cancelled" + std::to_string(t->getId()));
        };
        if (node) d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    Node* child(Node* parent, int z)
    {
        auto* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    // The view takes arrays of ids and coordinates; the addresses of the parameters serve as
    // arrays of length 1.
    void down(int id, float x = 100, float y = 100) { d->getView()->handleTouchesBegin(1, &id, &x, &y); }
    void move(int id, float x = 110, float y = 100) { d->getView()->handleTouchesMove(1, &id, &x, &y); }
    void up(int id, float x = 110, float y = 100) { d->getView()->handleTouchesEnd(1, &id, &x, &y); }

    Director* d = Director::getInstance();
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(TouchDispatchTest, TopmostDrawnNodeIsAskedFirst)
{
    Node* low = child(scene, 0);
    Node* high = child(scene, 5);
    Node* later = child(scene, 0);      // same z as low, added later: drawn above low
    Node* underHigh = child(high, -1);  // drawn before high, after later
    listen(low, "low", false, false);
    listen(high, "high", false, false);
    listen(later, "later", false, false);
    listen(underHigh, "underHigh", false, false);
    // Nobody claims, so the touch passes all four, in the reverse of the drawing order low, later,
    // underHigh, high.
    down(1);
    EXPECT_EQ(log, (std::vector<std::string>{"high.began1", "underHigh.began1", "later.began1", "low.began1"}));
}

TEST_F(TouchDispatchTest, SwallowingListenerHidesTheTouchFromTheOnesBelow)
{
    Node* bottom = child(scene, 0);
    Node* middle = child(scene, 1);
    Node* top = child(scene, 2);
    listen(bottom, "bottom", true, false);
    // Claims and swallows: the touch ends its way here, after top has let it pass.
    listen(middle, "middle", true, true);
    listen(top, "top", true, false);  // claims but lets the touch go on
    down(1);
    EXPECT_EQ(log, (std::vector<std::string>{"top.began1", "middle.began1"})) << "bottom never sees the touch";
    log.clear();
    move(1);
    up(1);
    EXPECT_EQ(log, (std::vector<std::string>{"top.moved1", "middle.moved1", "top.ended1", "middle.ended1"}))
        << "moves and end reach only the claiming listeners";
    log.clear();
    move(1);
    EXPECT_TRUE(log.empty()) << "an ended touch is gone";
}

TEST_F(TouchDispatchTest, UnclaimedTouchGetsNoMovesAndHiddenNodesAreSkipped)
{
    Node* a = child(scene, 0);
    Node* hidden = child(scene, 1);
    Node* hiddenChild = child(hidden, 0);
    // Swallowing is set but the touch is not claimed, so a gets neither the move nor the end.
    listen(a, "a", false, true);
    listen(hiddenChild, "hidden", true, true);
    hidden->setVisible(false);
    auto* loose = Node::create();  // not in the running scene
    // No parent owns this node, so this reference keeps it until the release below.
    loose->retain();
    listen(loose, "loose", true, true);
    down(1);
    move(1);
    up(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.began1"}));
    loose->release();
}

TEST_F(TouchDispatchTest, CancelAllReachesOnlyTheClaimedTouches)
{
    Node* a = child(scene, 0);
    Node* b = child(scene, 1);
    listen(a, "a", true, false);
    auto* picky = listen(b, "b", false, false);
    // Replaces the callback set by listen: b claims touch 2 and lets touch 1 go, while a claims
    // both.
    picky->onTouchBegan = [this](Touch* t, Event*) {
        log.push_back("b.began" + std::to_string(t->getId()));
        return t->getId() == 2;
    };
    down(1);
    down(2);
    log.clear();
    d->getEventDispatcher()->cancelAllTouches();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"a.cancelled1", "a.cancelled2", "b.cancelled2"}))
        << "each claimant of each active touch, once";
    log.clear();
    move(1);
    // The ups still have to go to the view, which counts the fingers apart from the dispatcher's
    // claims.
    up(1);
    up(2);
    EXPECT_TRUE(log.empty()) << "cancelled touches are forgotten";
    EXPECT_EQ(d->getEventDispatcher()->getClaimedTouchCount(), 0u);
    EXPECT_EQ(d->getView()->getActiveTouchCount(), 0u) << "the view dropped the lifted fingers";
}

TEST_F(TouchDispatchTest, FixedPrioritiesAroundTheSceneGraph)
{
    Node* n = child(scene, 0);
    listen(n, "graph", false, false);
    auto* early = listen(nullptr, "early", false, false);
    auto* late = listen(nullptr, "late", false, false);
    auto* latest = listen(nullptr, "latest", false, false);
    // Added in the order 1, 2, -1 to show that the priority decides. The negative one comes before
    // the scene graph, the positive ones after it.
    d->getEventDispatcher()->addEventListenerWithFixedPriority(late, 1);
    d->getEventDispatcher()->addEventListenerWithFixedPriority(latest, 2);
    d->getEventDispatcher()->addEventListenerWithFixedPriority(early, -1);
    down(1);
    EXPECT_EQ(log, (std::vector<std::string>{"early.began1", "graph.began1", "late.began1", "latest.began1"}));
}

TEST_F(TouchDispatchTest, ListenersRemovedOrAddedDuringDispatchAreSafe)
{
    Node* a = child(scene, 0);
    Node* b = child(scene, 1);
    auto* victim = listen(a, "a", true, true);
    auto* killer = listen(b, "b", false, false);
    // b lies above a and is asked first, so victim is removed before its turn. The node goes last
    // because listen still needs a, which may be destroyed once its parent lets go.
    killer->onTouchBegan = [this, victim, a](Touch*, Event*) {
        log.push_back("b.began");
        d->getEventDispatcher()->removeEventListener(victim);
        listen(a, "new", true, true);
        a->removeFromParent();  // the node goes too
        return false;
    };
    down(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b.began"})) << "a removed listener is not called; an added one waits";
    log.clear();
    // b declined the touch and the added listener never saw it begin, so nobody holds a claim.
    up(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatchTest, TouchLocationsAreDesignUnitsWithYUp)
{
    // Half the design size: one window pixel is now two design units.
    d->getView()->setFrameSize(480, 320);
    d->onFrameSizeChanged();
    Vec2 start, prev, loc;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        start = t->getLocation();
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) {
        prev = t->getPreviousLocation();
        loc = t->getLocation();
        EXPECT_EQ(t->getStartLocation(), start);
    };
    d->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
    down(3, 0, 0);
    // (240, 160) doubles to (480, 320); with y counted from the bottom that is 640 - 320 = 320.
    move(3, 240, 160);
    EXPECT_EQ(start, Vec2(0, 640)) << "the window's top-left is the design's top-left";
    EXPECT_EQ(prev, start);
    EXPECT_EQ(loc, Vec2(480, 320)) << "the window's centre";
    // The view is shared with later tests, so the size is put back.
    d->getView()->setFrameSize(960, 640);
    d->onFrameSizeChanged();
}

TEST(KeyDispatchTest, BackKeyStopsAtTheFirstListenerThatStopsIt)
{
    Director* d = Director::getInstance();
    d->reset();
    std::vector<std::string> log;
    auto* first = EventListenerKeyboard::create();
    first->onKeyReleased = [&](KeyCode c, Event* e) {
        log.push_back("first" + std::to_string(static_cast<int>(c)));
        if (c == KeyCode::BACK) e->stopPropagation();
    };
    auto* second = EventListenerKeyboard::create();
    second->onKeyReleased = [&](KeyCode c, Event*) { log.push_back("second" + std::to_string(static_cast<int>(c))); };
    // Added before first but with the higher number, so it still hears the key after it.
    d->getEventDispatcher()->addEventListenerWithFixedPriority(second, 2);
    d->getEventDispatcher()->addEventListenerWithFixedPriority(first, 1);
    d->getView()->handleKey(KeyCode::BACK, true);
    EXPECT_TRUE(log.empty()) << "presses go to onKeyPressed only";
    d->getView()->handleKey(KeyCode::BACK, false);
    d->getView()->handleKey(KeyCode::MENU, false);
    // BACK is 6 and stops at first; MENU is 15 and reaches both.
    EXPECT_EQ(log, (std::vector<std::string>{"first6", "first15", "second15"}));
    // This test has no fixture, and the callbacks refer to the local log, so the listeners must go
    // before it returns.
    d->reset();
}

}  // namespace
