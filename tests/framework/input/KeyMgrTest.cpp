/*
 * Checks who is asked about a released key, in what order, and when joins and leaves take effect.
 * Each receiver appends its letter to a log when asked, so "MS" records both the set and the
 * order. The stack belongs to a singleton, so the tests count on a receiver leaving it on
 * destruction; the log is declared before the receivers and outlives them. Most tests call the
 * manager directly, and the last sends keys through the engine's dispatcher to cover the manager's
 * listener too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "framework/input/CKeyMgr.h"

namespace {

// The answer in handles decides whether the walk goes on: true ends it, false passes the key to
// the next receiver down.
struct Receiver : KeyCallback {
    Receiver(std::string* log, char name, bool handles) : log(log), name(name), handles(handles) {}
    bool onKeyDown(ve::KeyCode code) override
    {
        *log += name;
        lastCode = code;
        // Runs inside the manager's walk, before the answer is returned; this is how the tests
        // join or leave while the stack is in use.
        if (during) {
            during();
        }
        return handles;
    }
    std::string* log;
    char name;
    bool handles;
    ve::KeyCode lastCode = ve::KeyCode::NONE;
    std::function<void()> during;
};

// The tests that pass no event use receivers that decline the key, so there is nothing to stop.
void Release(ve::Event* event = nullptr) { CKeyMgr::Instance()->onKeyReleased(ve::KeyCode::BACK, event); }

}  // namespace

TEST(KeyMgr, NewestReceiverFirstAndAHandledKeyStopsTheEvent)
{
    std::string log;
    Receiver scene(&log, 'S', false);
    Receiver box(&log, 'M', true);
    scene.JoinKeyMgr();
    box.JoinKeyMgr();
    ve::Event event(ve::Event::Type::KEYBOARD);
    Release(&event);
    EXPECT_EQ(log, "M") << "the message box, joined last, is asked first and handles the key";
    EXPECT_TRUE(event.isStopped()) << "a handled key goes no further in the engine";
    EXPECT_EQ(box.lastCode, ve::KeyCode::BACK) << "the engine's code is passed unchanged";

    log.clear();
    box.handles = false;
    // A new event is needed because the first one is already stopped and would hide the result.
    ve::Event second(ve::Event::Type::KEYBOARD);
    Release(&second);
    EXPECT_EQ(log, "MS");
    EXPECT_FALSE(second.isStopped()) << "an unhandled key is left to the engine's other listeners";
}

TEST(KeyMgr, LeaveDuringTheWalkIsDeferred)
{
    std::string log;
    Receiver scene(&log, 'S', false);
    Receiver box(&log, 'M', false);
    scene.JoinKeyMgr();
    box.JoinKeyMgr();
    // The box is on top, so it leaves before the scene is asked; removing it at once could make
    // the walk skip the scene.
    box.during = [&] { box.LeaveKeyMgr(); };
    Release();
    EXPECT_EQ(log, "MS") << "the scene is still asked in the walk in which the box left";
    ASSERT_EQ(CKeyMgr::Instance()->GetReceivers().size(), 1u) << "after the walk the box is gone";
    EXPECT_EQ(CKeyMgr::Instance()->GetReceivers().front(), &scene);
}

TEST(KeyMgr, LeaveOfALaterReceiverDuringTheWalkStillAsksIt)
{
    std::string log;
    Receiver scene(&log, 'S', false);
    Receiver box(&log, 'M', false);
    scene.JoinKeyMgr();
    box.JoinKeyMgr();
    box.during = [&] { scene.LeaveKeyMgr(); };
    Release();
    EXPECT_EQ(log, "MS") << "a receiver that leaves during the walk stays until the walk ends";
    EXPECT_EQ(CKeyMgr::Instance()->GetReceivers().size(), 1u);
}

TEST(KeyMgr, JoinDuringTheWalkTakesTheTopAfterIt)
{
    std::string log;
    Receiver scene(&log, 'S', false);
    Receiver dialog(&log, 'D', false);
    scene.during = [&] { dialog.JoinKeyMgr(); };
    scene.JoinKeyMgr();
    Release();
    EXPECT_EQ(log, "S") << "a receiver joined during the walk is not offered that key";
    // Without this the next walk would run the join again.
    scene.during = nullptr;
    log.clear();
    Release();
    EXPECT_EQ(log, "DS") << "it is on top at the next key";
}

TEST(KeyMgr, JoinedFlagMakesJoinAndLeaveIdempotent)
{
    std::string log;
    Receiver r(&log, 'R', false);
    r.JoinKeyMgr();
    r.JoinKeyMgr();
    EXPECT_EQ(CKeyMgr::Instance()->GetReceivers().size(), 1u);
    r.LeaveKeyMgr();
    EXPECT_TRUE(CKeyMgr::Instance()->GetReceivers().empty()) << "one leave takes the receiver out";
    r.LeaveKeyMgr();
    Release();
    EXPECT_EQ(log, "") << "an empty stack asks nobody";
}

TEST(KeyMgr, DestroyedReceiverLeaves)
{
    std::string log;
    {
        Receiver r(&log, 'R', false);
        r.JoinKeyMgr();
    }
    EXPECT_TRUE(CKeyMgr::Instance()->GetReceivers().empty());
}

TEST(KeyMgr, BackKeyFromTheEngineReachesTheStack)
{
    std::string log;
    Receiver r(&log, 'R', true);
    r.JoinKeyMgr();
    ve::Director::getInstance()->getEventDispatcher()->dispatchKey(ve::KeyCode::BACK, true);
    EXPECT_EQ(log, "") << "key presses are not handled";
    ve::Director::getInstance()->getEventDispatcher()->dispatchKey(ve::KeyCode::BACK, false);
    EXPECT_EQ(log, "R") << "a key release goes through the manager's engine listener";

    // Leaving before the reset makes the join below a real one; joining while still joined would
    // be the repeat that does nothing.
    r.LeaveKeyMgr();
    ve::Director::getInstance()->reset();  // drops every engine listener
    r.JoinKeyMgr();
    ve::Director::getInstance()->getEventDispatcher()->dispatchKey(ve::KeyCode::BACK, false);
    EXPECT_EQ(log, "RR") << "joining again puts back the listener the engine dropped";
}
