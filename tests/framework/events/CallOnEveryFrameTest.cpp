/*
 * Checks the hub that calls every joined listener once per frame, in join order, and how it copes
 * with listeners that join or leave while it walks the list. Most tests call the hub's update()
 * directly. The last one lets the engine's main loop drive it, which requires the hub to be
 * scheduled with the director. The hub is a singleton shared by all tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "framework/events/CCallOnEveryFrame.h"
#include "framework/events/CEventDispatcher.h"
#include "framework/events/CEventListener.h"
#include "framework/events/CTimerMgr.h"

using Korvo::CCallOnEveryFrame;
using Korvo::CCallOnEveryFrameListener;

namespace {
// Steps the hub alone, without the engine, so a test controls exactly how many walks happen and
// with what frame time.
void Frame(float dt = 0.5f) { CCallOnEveryFrame::Instance()->update(dt); }
}  // namespace

TEST(CallOnEveryFrame, CallsInJoinOrderWithTheFrameTime)
{
    std::string calls;
    float seen = 0.0f;
    CCallOnEveryFrameListener p, q, r;
    p.Join([&](float dt) {
        calls += 'P';
        seen = dt;
    });
    q.Join([&](float) { calls += 'Q'; });
    r.Join([&](float) { calls += 'R'; });
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(calls, "PQRPQR");
    EXPECT_EQ(seen, 0.25f);
}

TEST(CallOnEveryFrame, RemovingTheNextCallbackMovesTheWalkOn)
{
    std::string calls;
    CCallOnEveryFrameListener p, q, r;
    p.Join([&](float) {
        calls += 'P';
        // Q is the very item the walk would visit next, the hardest removal for a loop that has
        // already looked ahead.
        q.Leave();
    });
    q.Join([&](float) { calls += 'Q'; });
    r.Join([&](float) { calls += 'R'; });
    Frame();
    EXPECT_EQ(calls, "PR") << "Q, removed by P, is skipped; R is still called";
}

TEST(CallOnEveryFrame, JoinedDuringTheWalkRunsTheSameFrameUnlessJoinedByTheLast)
{
    std::string calls;
    CCallOnEveryFrameListener p, l, x, y;
    p.Join([&](float) {
        calls += 'P';
        // A zero id means not joined. The check lets x join only in the first frame, and the one
        // around y works the same way.
        if (!x.GetId()) {
            // Joined behind L: reached in this frame.
            x.Join([&](float) {
                calls += 'x';
                if (!y.GetId()) {
                    // Joined by the then-last callback: the walk has already
                    // taken the end, so y waits for the next frame.
                    y.Join([&](float) { calls += 'y'; });
                }
            });
        }
    });
    l.Join([&](float) { calls += 'L'; });
    Frame();
    EXPECT_EQ(calls, "PLx") << "x (joined by P) runs in the same frame, y (joined by the last one) does not";
    calls.clear();
    Frame();
    EXPECT_EQ(calls, "PLxy");
}

TEST(CallOnEveryFrame, ListenerJoinTwiceKeepsOnlyTheSecond)
{
    std::string calls;
    CCallOnEveryFrameListener l;
    // Leaving before any join must do nothing.
    l.Leave();
    const uint32_t first = l.Join([&](float) { calls += '1'; });
    const uint32_t second = l.Join([&](float) { calls += '2'; });
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    // Only the second callback runs, so joining again must have removed the first registration
    // instead of adding to it.
    Frame();
    EXPECT_EQ(calls, "2");
}

// The engine steps the hub: queued events first, then the timers.
TEST(CallOnEveryFrame, EngineFrameDeliversEventsBeforeTimers)
{
    // An engine reset in an earlier test may have dropped the hub's schedule.
    ve::Director::getInstance()->reset();
    CCallOnEveryFrame::Instance()->EnsureScheduled();
    std::string order;
    Korvo::CEventListener events(1101);
    events.Join([&](unsigned, void*) {
        order += 'E';
        // Returning false leaves the event unconsumed.
        return false;
    });
    CTimerPtr timer = CTimerMgr::Instance()->CreateTimer([&](CTimerPtr&) { order += 'T'; }, 1, 0.0f, -1);
    // Queued only once, so the single 'E' belongs to the first frame, while the timer adds a 'T'
    // in each of the frames that follow.
    Korvo::CEventDispatcher::Instance()->AsyncDispatch(1101, 0, "");

    ve::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(order, "ET") << "the dispatcher joined the hub before the timer service";
    ve::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(order, "ETT") << "the engine calls the hub once every frame";

    ve::Director::getInstance()->reset();  // empties the engine's scheduler
    // The reset dropped the hub's schedule, and without this call the next main loop would not
    // reach the hub or the timer.
    CCallOnEveryFrame::Instance()->EnsureScheduled();
    ve::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(order, "ETTT") << "after an engine reset the hub can be scheduled again";
    // The timer's callback refers to the local string, so it must not fire once this test has
    // returned.
    timer->Stop();
}
