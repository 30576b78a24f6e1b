/*
 * Checks event delivery by type: direct dispatch runs the callbacks at once, newest first, until
 * one returns true, while queued dispatch stores the event until the next frame of the hub.
 * Callbacks are registered through listener objects that hold one registration, or one per type
 * for the multi listener. Several tests change the registrations from inside a callback to pin
 * down what the running walk still visits. The last test queues from two threads and expects
 * delivery on the thread that steps the frame.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/events/CCallOnEveryFrame.h"
#include "framework/events/CEventDispatcher.h"
#include "framework/events/CEventListener.h"

using Korvo::CEventDispatcher;
using Korvo::CEventId;
using Korvo::CEventListener;
using Korvo::CMultiEventListener;

namespace {

// Each test uses its own event types: the dispatcher lives for the whole process.
CEventDispatcher* Bus() { return CEventDispatcher::Instance(); }

// One frame of the framework's hub (the dispatcher's drain runs in it).
void Frame() { Korvo::CCallOnEveryFrame::Instance()->update(1.0f / 60.0f); }

}  // namespace

TEST(EventDispatcher, NewestFirstUntilOneConsumes)
{
    std::string calls;
    // Captured by reference, so changing it between the two dispatches alters Q's answer without
    // joining again and disturbing the order.
    bool qConsumes = true;
    CEventListener p(1001), q(1001), r(1001);
    p.Join([&](unsigned, void*) {
        calls += 'P';
        return false;
    });
    q.Join([&](unsigned, void*) {
        calls += 'Q';
        return qConsumes;
    });
    r.Join([&](unsigned, void*) {
        calls += 'R';
        return false;
    });

    EXPECT_TRUE(Bus()->Dispatch(1001, 0, nullptr));
    EXPECT_EQ(calls, "RQ") << "newest first, and P is not asked once Q consumed the event";

    calls.clear();
    qConsumes = false;
    // The result tells whether the type has an entry, not whether a callback consumed the event.
    EXPECT_TRUE(Bus()->Dispatch(1001, 0, nullptr)) << "true although nobody consumed";
    EXPECT_EQ(calls, "RQP");
}

TEST(EventDispatcher, ParamAndDataReachTheCallback)
{
    unsigned got = 0;
    void* data = nullptr;
    int marker = 0;
    CEventListener l(1002);
    l.Join([&](unsigned param, void* d) {
        got = param;
        data = d;
        return true;
    });
    // Direct dispatch passes the pointer through unchanged, so the callback sees the address of
    // the caller's own variable.
    Bus()->Dispatch(1002, 42, &marker);
    EXPECT_EQ(got, 42u);
    EXPECT_EQ(data, &marker);
}

TEST(EventDispatcher, UnknownTypeIsFalseAndEmptiedTypeIsTrue)
{
    // A type of its own on every run: the dispatcher keeps the entries of types
    // once joined for the whole process.
    static unsigned nextType = 30000;
    // If the tests are repeated in one process, the first run uses 30000 and the next 30001, so
    // each run starts with a type that has not been joined.
    const unsigned type = nextType++;
    EXPECT_FALSE(Bus()->Dispatch(type, 0, nullptr)) << "a type never joined answers false";
    {
        // The inner scope ends the listener's life, and its destructor takes the callback out. The
        // dispatch after it meets a type with an entry but no callbacks.
        CEventListener l(type);
        l.Join([](unsigned, void*) { return true; });
    }
    EXPECT_TRUE(Bus()->Dispatch(type, 0, nullptr)) << "a type whose callbacks all left keeps its entry";
}

TEST(EventDispatcher, RemovalDuringTheWalkMovesTheWalkOn)
{
    std::string calls;
    CEventListener p(1004), q(1004), r(1004);
    p.Join([&](unsigned, void*) {
        calls += 'P';
        return false;
    });
    q.Join([&](unsigned, void*) {
        calls += 'Q';
        return false;
    });
    // R (called first) removes itself and the next one, Q.
    r.Join([&](unsigned, void*) {
        calls += 'R';
        // The walk order is R, Q, P. R removes the item being visited and the one due next, so the
        // walk has to step over both to reach P.
        r.Leave();
        q.Leave();
        return false;
    });
    Bus()->Dispatch(1004, 0, nullptr);
    EXPECT_EQ(calls, "RP") << "the removed Q is skipped and the walk goes on with P";
    EXPECT_FALSE(r.IsJoined());

    calls.clear();
    Bus()->Dispatch(1004, 0, nullptr);
    EXPECT_EQ(calls, "P") << "removed callbacks stay removed";
}

TEST(EventDispatcher, JoinedDuringTheWalkWaitsForTheNextDispatch)
{
    std::string calls;
    CEventListener late(1005);
    CEventListener p(1005);
    p.Join([&](unsigned, void*) {
        calls += 'P';
        // Joins only once. Without this check the second dispatch would join again and replace the
        // registration it is meant to test.
        if (!late.IsJoined()) {
            // The newest callback goes to the front of the order, which the walk has already
            // passed by the time P runs.
            late.Join([&](unsigned, void*) {
                calls += 'L';
                return false;
            });
        }
        return false;
    });
    Bus()->Dispatch(1005, 0, nullptr);
    EXPECT_EQ(calls, "P") << "a callback joined during the walk is not called by it";
    calls.clear();
    Bus()->Dispatch(1005, 0, nullptr);
    EXPECT_EQ(calls, "LP") << "from the next dispatch on it is the newest";
}

TEST(EventDispatcher, ListenerJoinTwiceKeepsTheSecondAndLeaveWithoutJoinIsHarmless)
{
    std::string calls;
    CEventListener l(1006);
    // Leaving without a registration must not disturb the join that follows.
    l.Leave();
    l.Join([&](unsigned, void*) {
        calls += '1';
        return false;
    });
    l.Join([&](unsigned, void*) {
        calls += '2';
        return false;
    });
    Bus()->Dispatch(1006, 0, nullptr);
    EXPECT_EQ(calls, "2");
    Bus()->Leave(CEventId());  // the empty id does nothing
    // The type exists but this serial was not handed out in the test, so the lookup has to compare
    // the serial too and leave the listener in place.
    Bus()->Leave(CEventId(1006, 0xFFFFFFF0u));
    calls.clear();
    Bus()->Dispatch(1006, 0, nullptr);
    EXPECT_EQ(calls, "2") << "unknown ids leave nothing";
}

TEST(EventDispatcher, MultiListenerKeepsOneRegistrationPerType)
{
    std::string calls;
    {
        CMultiEventListener m;
        m.Join(1007, [&](unsigned, void*) {
            calls += 'a';
            return false;
        });
        // The same type again: 'b' takes the place of 'a', while the registration for 1008 below
        // stands beside it.
        m.Join(1007, [&](unsigned, void*) {
            calls += 'b';
            return false;
        });
        m.Join(1008, [&](unsigned, void*) {
            calls += 'c';
            return false;
        });
        Bus()->Dispatch(1007, 0, nullptr);
        Bus()->Dispatch(1008, 0, nullptr);
        EXPECT_EQ(calls, "bc") << "joining a type again replaces the earlier registration";
        // Leaves one type only. The registration for 1007 stays until the closing brace, where the
        // destructor has to remove it.
        m.Leave(1008);
        calls.clear();
        Bus()->Dispatch(1008, 0, nullptr);
        EXPECT_EQ(calls, "");
    }
    calls.clear();
    Bus()->Dispatch(1007, 0, nullptr);
    EXPECT_EQ(calls, "") << "the destructor leaves every type";
}

TEST(EventDispatcher, QueuedEventsArriveNextFrameWithTheirText)
{
    std::vector<std::string> texts;
    CEventListener l(1009);
    l.Join([&](unsigned param, void* data) {
        EXPECT_NE(data, nullptr) << "a queued event always carries its text";
        // A queued event delivers its text as a C string through the data pointer. An empty text
        // arrives as an empty string and not as null, so the callback may read it without a check.
        texts.push_back(std::to_string(param) + ":" + static_cast<const char*>(data));
        return false;
    });
    Bus()->AsyncDispatch(1009, 1, "first");
    Bus()->AsyncDispatch(1009, 2, "");
    EXPECT_TRUE(texts.empty()) << "nothing is delivered before the next frame";
    Frame();
    EXPECT_EQ(texts, (std::vector<std::string>{"1:first", "2:"}));
}

TEST(EventDispatcher, EventQueuedDuringTheDrainWaitsOneFrame)
{
    int delivered = 0;
    CEventListener l(1010);
    l.Join([&](unsigned param, void*) {
        ++delivered;
        // Only the first event raises another. The follow-up carries 1, so the chain ends after
        // two deliveries.
        if (param == 0) {
            Bus()->AsyncDispatch(1010, 1, "again");
        }
        return false;
    });
    Bus()->AsyncDispatch(1010, 0, "");
    Frame();
    EXPECT_EQ(delivered, 1) << "the event raised by the callback is not delivered in the same drain";
    // The second frame picks up what the first drain left queued. Holding it back keeps a callback
    // that queues its own event from looping within one frame.
    Frame();
    EXPECT_EQ(delivered, 2);
}

TEST(EventDispatcher, AsyncDispatchFromOtherThreadsIsDeliveredOnTheMainThreadInLockOrder)
{
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<unsigned> delivered;
    bool allOnMain = true;
    CEventListener l(1011);
    // The callback runs in the frame step on this thread, so the vector and the flag need no lock.
    l.Join([&](unsigned param, void*) {
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        delivered.push_back(param);
        return false;
    });

    // The expected order is recorded under the same test lock as the queueing,
    // so it is the order in which the threads reached the dispatcher.
    std::mutex orderLock;
    std::vector<unsigned> queued;
    // The two producers use separate ranges, 0 to 199 and 1000 to 1199, so every value is unique
    // and a lost, doubled or swapped event shows in the comparison.
    auto producer = [&](unsigned base) {
        for (unsigned i = 0; i < 200; ++i) {
            // The lock covers both the queueing and the recording. If it were released in between,
            // the other thread could slip in and the two orders would differ although the
            // dispatcher was right.
            std::lock_guard<std::mutex> lock(orderLock);
            Bus()->AsyncDispatch(1011, base + i, "x");
            queued.push_back(base + i);
        }
    };
    std::thread a(producer, 0);
    std::thread b(producer, 1000);
    // Both threads are finished before the frame runs, so all 400 events are in the queue and the
    // recorded order can be read without the lock.
    a.join();
    b.join();
    EXPECT_TRUE(delivered.empty()) << "other threads only queue";
    Frame();
    EXPECT_TRUE(allOnMain) << "queued events are delivered on the thread that steps the frame";
    EXPECT_EQ(delivered, queued) << "delivery follows arrival order";
}
