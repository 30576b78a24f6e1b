/*
 * Checks which target gets a touch, and how limits, visibility, sub-target priority, cancelling
 * and leaving change that. Touches take one of two paths. Through the engine's dispatcher a target
 * must have joined, the topmost node is asked first and a claim keeps the touch from lower nodes.
 * A direct call to onBegan, onMoved or onEnded needs no join and tests one target alone. Either
 * way the target does its own checks before it calls the onTouch handlers, which write to the log.
 * The limit on targets is held by a singleton, so the fixture sets it to 1 before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/events/CEventDispatcher.h"
#include "framework/input/CTouch.h"
#include "framework/input/CTouchMgr.h"
#include "framework/input/CTouchTarget.h"

using Korvo::CTouch;
using Korvo::CTouchMgr;
using Korvo::CTouchTarget;

namespace {

// Writes what it receives to a shared log: "<name><b|m|e|c>" (c with a null
// event is written "C").
struct Target : CTouchTarget {
    // Constructing the base registers the target with the touch manager, even when the node is
    // null; hearing from the engine takes a separate JoinTouch.
    Target(ve::Node* node, std::string* log, char name) : CTouchTarget(node), log(log), name(name) {}
    bool onTouchBegan(ve::Touch*, ve::Event*) override
    {
        *log += name;
        *log += 'b';
        return claims;
    }
    void onTouchMoved(ve::Touch*, ve::Event*) override { *log += std::string(1, name) + 'm'; }
    void onTouchEnded(ve::Touch*, ve::Event*) override { *log += std::string(1, name) + 'e'; }
    void onTouchCancelled(ve::Touch*, ve::Event* event) override
    {
        *log += std::string(1, name) + (event == nullptr ? 'C' : 'c');
    }
    std::string* log;
    char name;
    bool claims = true;
};

// Logs a bare letter when asked, without the 'b' a Target adds, so in "1t35Ab" the first four
// letters are sub-targets and "Ab" is the target. It declines by default, which lets the walk
// reach the next one.
struct Sub : CTouch {
    Sub(int priority, std::string* log, char name) : CTouch(priority), log(log), name(name) {}
    bool onTouchBegan(ve::Touch*, ve::Event*) override
    {
        *log += name;
        // Leaves while the target is still walking its sub-targets; the answer below is returned
        // after the leave.
        if (leaveWhenAsked) {
            LeaveTouch();
        }
        return claims;
    }
    void onTouchMoved(ve::Touch*, ve::Event*) override { *log += std::string(1, name) + 'm'; }
    void onTouchEnded(ve::Touch*, ve::Event*) override { *log += std::string(1, name) + 'e'; }
    std::string* log;
    char name;
    bool claims = false;
    bool leaveWhenAsked = false;
};

// Targets on nodes of a running scene; touches go through the engine's
// input dispatcher, the topmost node first.
class TouchTargets : public ::testing::Test {
protected:
    void SetUp() override
    {
        ve::Director* director = ve::Director::getInstance();
        // The director is shared by the tests in this process, so a running scene is reused, and
        // each test hangs its nodes under a root of its own.
        if (director->getRunningScene() == nullptr) {
            director->runWithScene(ve::Scene::create());
        }
        root = ve::Node::create();
        director->getRunningScene()->addChild(root);
        lower = ve::Node::create();
        upper = ve::Node::create();
        root->addChild(lower);
        root->addChild(upper);  // drawn after lower: on top
        // No frame is drawn here, so the draw order has to be worked out by hand before the
        // dispatcher can pick the topmost node.
        director->updateGlobalOrder();
        CTouchMgr::Instance()->SetMaxActiveTargetCount(1);
    }
    void TearDown() override
    {
        CTouchMgr::Instance()->SetMaxActiveTargetCount(1);
        // The targets are locals of the test body and are gone by now, so none of them outlives
        // its node.
        root->removeFromParent();
        for (ve::Touch* t : touches) {
            t->release();
        }
    }

    // The fixture keeps the touch until TearDown, so it stays valid for the whole test body. Ids
    // count from 1 in order of creation and are distinct within a test.
    ve::Touch* NewTouch(float x, float y)
    {
        auto* t = new ve::Touch(static_cast<int>(touches.size()) + 1);
        t->setTouchInfo(ve::Vec2(x, y), ve::Vec2(x, y));
        touches.push_back(t);
        return t;
    }
    static ve::EventDispatcher* Input() { return ve::Director::getInstance()->getEventDispatcher(); }
    static void Begin(ve::Touch* t) { Input()->dispatchTouchesBegan({t}); }
    static void Move(ve::Touch* t) { Input()->dispatchTouchesMoved({t}); }
    static void End(ve::Touch* t) { Input()->dispatchTouchesEnded({t}); }

    ve::Node* root = nullptr;
    ve::Node* lower = nullptr;
    ve::Node* upper = nullptr;
    std::vector<ve::Touch*> touches;
    std::string log;
};

}  // namespace

TEST_F(TouchTargets, LimitOfOneTargetHoldingTouches)
{
    Target a(upper, &log, 'A'), b(lower, &log, 'B');
    a.JoinTouch();
    b.JoinTouch();
    ve::Touch* first = NewTouch(10, 10);
    ve::Touch* second = NewTouch(200, 200);
    Begin(first);
    EXPECT_EQ(log, "Ab") << "the topmost target is asked first and claims (swallowed: B never sees it)";
    Begin(second);
    EXPECT_EQ(log, "Ab") << "with the maximum at 1 both targets refuse while A holds a touch";
    // The limit counts A itself: with a maximum of 1, A cannot take a second touch while it holds
    // the first.
    EXPECT_EQ(a.GetActiveTouchCount(), 1);
    Move(first);
    End(first);
    EXPECT_EQ(log, "AbAmAe");
    log.clear();
    ve::Touch* third = NewTouch(5, 5);
    // A now declines, but its "Ab" in the log still shows that it was asked, which means that
    // ending the first touch freed the limit.
    a.claims = false;
    Begin(third);
    EXPECT_EQ(log, "AbBb") << "after the end, A declines on its own and the engine offers the touch to B";
    EXPECT_EQ(b.GetActiveTouchCount(), 1);
}

TEST_F(TouchTargets, LimitOfTwoAndNoLimit)
{
    Target a(upper, &log, 'A'), b(lower, &log, 'B');
    ve::Touch t1(1), t2(2), t3(3), t4(4);
    CTouchMgr::Instance()->SetMaxActiveTargetCount(2);
    EXPECT_TRUE(a.onBegan(&t1, nullptr));
    EXPECT_TRUE(a.onBegan(&t2, nullptr)) << "A holds touches but fewer than 2 targets do";
    EXPECT_TRUE(b.onBegan(&t3, nullptr));
    // Three touches are held, t1 and t2 by A and t3 by B, but it is the two targets holding them
    // that reach the maximum of 2.
    EXPECT_FALSE(CTouchMgr::Instance()->CanAcceptTouchInTarget());
    EXPECT_FALSE(a.onBegan(&t4, nullptr)) << "2 targets hold touches now";
    CTouchMgr::Instance()->SetMaxActiveTargetCount(0);
    // The refusal above left no trace of t4, so the same touch can be offered again.
    EXPECT_TRUE(a.onBegan(&t4, nullptr)) << "0: no global limit";
    EXPECT_TRUE(CTouchMgr::Instance()->CanAcceptTouchInTarget());
}

TEST_F(TouchTargets, InvisibleAncestorRefusesEveryTouch)
{
    Target a(upper, &log, 'A');
    ve::Touch t(1);
    // The target sits on upper, a child of root. Hiding the parent is enough, so the check has to
    // climb the ancestors and not look at the target's own node alone.
    root->setVisible(false);
    EXPECT_FALSE(a.onBegan(&t, nullptr));
    EXPECT_EQ(log, "") << "the handler is not even asked";
    root->setVisible(true);
    EXPECT_TRUE(a.onBegan(&t, nullptr));
    // No node counts as visible, so a target built with a null node is not refused on this ground.
    EXPECT_TRUE(CTouchTarget::CheckNodeVisible(nullptr));
}

TEST_F(TouchTargets, PlatformCancelEndsEveryActiveTouchOnce)
{
    Target a(upper, &log, 'A'), b(lower, &log, 'B');
    a.JoinTouch();
    b.JoinTouch();
    // With no limit on targets, A can hold t1 and t2 while B holds t3.
    CTouchMgr::Instance()->SetMaxActiveTargetCount(0);
    a.SetMaxActiveTouchCount(0);
    ve::Touch* t1 = NewTouch(1, 1);
    ve::Touch* t2 = NewTouch(300, 300);
    ve::Touch* t3 = NewTouch(600, 600);
    Begin(t1);
    Begin(t2);
    a.claims = false;
    Begin(t3);  // declined by A, claimed by B
    log.clear();

    Korvo::CEventDispatcher::Instance()->Dispatch(7, 0, nullptr);
    EXPECT_EQ(log, "") << "parameter 0 cancels nothing";

    // The cancel comes through the framework's event dispatcher and not the engine's touch input,
    // and the handlers get a null event, logged as 'C'.
    Korvo::CEventDispatcher::Instance()->Dispatch(7, 1, nullptr);
    std::string sorted = log;
    // Two of the three come from A and one from B. They are counted and not compared as a string,
    // so the test does not fix the order in which targets are cancelled.
    EXPECT_EQ(std::count(sorted.begin(), sorted.end(), 'C'), 3) << "one cancel with a null event per active touch";
    EXPECT_EQ(a.GetActiveTouchCount() + b.GetActiveTouchCount(), 0);
    log.clear();
    Move(t1);
    End(t1);
    End(t3);
    EXPECT_EQ(log, "") << "the cancelled touches' moves and ends are ignored";
}

TEST_F(TouchTargets, LeaveTouchForgetsTheFingerSilently)
{
    Target a(upper, &log, 'A');
    a.JoinTouch();
    a.JoinTouch();  // a second call adds no second listener
    ve::Touch* t = NewTouch(1, 1);
    Begin(t);
    EXPECT_EQ(log, "Ab") << "one listener, asked once";
    // Leaving drops the touches held without calling a handler, so a target that has work to do at
    // the end of a touch must do it itself when it leaves.
    a.LeaveTouch();
    EXPECT_FALSE(a.IsListening());
    EXPECT_EQ(a.GetActiveTouchCount(), 0);
    End(t);
    EXPECT_EQ(log, "Ab") << "no end and no cancel after LeaveTouch";
}

TEST_F(TouchTargets, SubTargetsByAscendingPriorityNewestFirst)
{
    Target a(upper, &log, 'A');
    a.claims = false;
    // They join in an order that differs from their priorities, so the log can only come out right
    // if joining sorts them.
    Sub five(5, &log, '5'), one(1, &log, '1'), three(3, &log, '3'), otherThree(3, &log, 't');
    EXPECT_TRUE(five.JoinTouch(&a));
    EXPECT_TRUE(one.JoinTouch(&a));
    EXPECT_TRUE(three.JoinTouch(&a));
    EXPECT_TRUE(otherThree.JoinTouch(upper)) << "found through its node";
    EXPECT_FALSE(otherThree.JoinTouch(&a)) << "already joined";
    ve::Touch t(1);
    EXPECT_FALSE(a.onBegan(&t, nullptr));
    EXPECT_EQ(log, "1t35Ab") << "priorities 1, 3, 5; the newer of the two 3s first; the target last";

    log.clear();
    three.claims = true;
    // The walk ends at the first claim, so neither '5' nor the target itself is asked. The touch
    // can be offered again because nobody claimed it the first time.
    EXPECT_TRUE(a.onBegan(&t, nullptr));
    EXPECT_EQ(log, "1t3");
    a.onMoved(&t, nullptr);
    a.onEnded(&t, nullptr);
    EXPECT_EQ(log, "1t33m3e") << "the claiming sub-target receives the move and the end";

    log.clear();
    // It has to decline again, or the walk would end before it reached the target.
    three.claims = false;
    // Priority 0 now comes before 1, so '5' moves from last among the sub-targets to first.
    five.SetPrior(0);
    a.onBegan(&t, nullptr);
    EXPECT_EQ(log, "51t3Ab") << "a new priority moves the sub-target";
}

TEST_F(TouchTargets, SubTargetLeavingInItsOwnBeganSwallowsTheTouch)
{
    Target a(upper, &log, 'A');
    Sub sub(1, &log, 's');
    sub.claims = true;
    sub.leaveWhenAsked = true;
    sub.JoinTouch(&a);
    ve::Touch t(1);
    // True also tells the engine that the touch is taken, so under its dispatcher lower targets
    // would not be offered it either.
    EXPECT_TRUE(a.onBegan(&t, nullptr)) << "the touch counts as claimed";
    EXPECT_EQ(a.GetActiveTouchCount(), 0) << "but nobody holds it";
    a.onMoved(&t, nullptr);
    a.onEnded(&t, nullptr);
    EXPECT_EQ(log, "s") << "no one receives its moves or end";
}

TEST(TouchMgr, RegistryFollowsTargetLifetimes)
{
    // The registry is shared, so the test compares with the count at its start and does not assume
    // that it is empty.
    const std::size_t before = CTouchMgr::Instance()->GetTargets().size();
    {
        std::string log;
        Target t(nullptr, &log, 'T');
        EXPECT_EQ(CTouchMgr::Instance()->GetTargets().size(), before + 1);
        // The constructor has already registered the target, so a second Join is refused.
        EXPECT_FALSE(CTouchMgr::Instance()->Join(&t)) << "registered once";
        // The target's own node is null too, yet null does not match it: a target without a node
        // is nobody's.
        EXPECT_FALSE(t.IsMe(nullptr));
    }
    EXPECT_EQ(CTouchMgr::Instance()->GetTargets().size(), before) << "a destroyed target leaves the registry";
}
