/*
 * Exercises one shared timer manager through its two families of timers: those bound to a
 * receiver, which tick advances, and those bound to a function, which Tick2 advances, while update
 * drives both. The tests watch calls through ids, counters or strings held in locals that the
 * callbacks write to. Because the manager outlives each test, a timer left running would carry
 * over into the next one. So receivers drop their timers on destruction, function timers are
 * stopped or run out, and totals of function timers are compared with a count taken at the start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/events/CTimerMgr.h"

namespace {

CTimerMgr* Timers() { return CTimerMgr::Instance(); }

// Records the id first and then runs the optional hook, so a test can change timers from inside
// the call and still see that call in ids. Destroying a receiver also takes its timers out of the
// manager, which lets tests keep one as a plain local.
struct Receiver : TimeCallback {
    std::vector<int> ids;
    std::function<void(int)> onCall;
    void onTime(int id) override
    {
        ids.push_back(id);
        // Calling an empty std::function throws std::bad_function_call, so receivers without a
        // hook stop here.
        if (onCall) {
            onCall(id);
        }
    }
};

}  // namespace

TEST(TimerMgr, LongFrameCarriesOverOneFiringPerTick)
{
    Receiver r;
    Timers()->addTimer(&r, 7, 1.0f);
    // The amounts in this test are multiples of 1/8, which a float holds exactly, so the sums
    // carry no rounding: 2.5 - 1.0 leaves 1.5, then 1.5 + 0.25 - 1.0 leaves 0.75, and two steps of
    // 0.125 land exactly on 1.0.
    Timers()->tick(2.5f);
    EXPECT_EQ(r.ids.size(), 1u) << "a timer fires at most once per tick (1.5 s remain)";
    Timers()->tick(0.25f);
    EXPECT_EQ(r.ids.size(), 2u) << "what remained of the long frame fires in the next tick (0.75 s remain)";
    Timers()->tick(0.125f);
    EXPECT_EQ(r.ids.size(), 2u) << "0.875 s is below the interval";
    Timers()->tick(0.125f);
    EXPECT_EQ(r.ids, (std::vector<int>{7, 7, 7})) << "fires again once 1.0 s is reached";
}

TEST(TimerMgr, AllTimersAdvanceBeforeCallsWhichFollowAddressOrder)
{
    // Pointers into one array compare in index order; two separate allocations could come out
    // either way round.
    auto pair = std::make_unique<Receiver[]>(2);  // two receivers with known address order
    Receiver* low = &pair[0];
    Receiver* high = &pair[1];
    std::string calls;
    low->onCall = [&](int) {
        calls += 'L';
        // The other receiver's timer has already advanced: removing it now
        // leaves its collected call in place.
        Timers()->delTimer(high, 2);
    };
    high->onCall = [&](int) { calls += 'H'; };
    // The higher address is added first, so calls made in order of adding would give "HL" and fail
    // the check below.
    Timers()->addTimer(high, 2, 0.5f);
    Timers()->addTimer(low, 1, 0.5f);
    Timers()->tick(0.5f);
    EXPECT_EQ(calls, "LH") << "calls follow the receivers' address order, whatever the order they were added";
    EXPECT_EQ(Timers()->GetTimerCount(high), 0u);
    Timers()->delTimer(low);
}

TEST(TimerMgr, SameIdTwiceGivesTwoTimersAndDelRemovesOne)
{
    Receiver r;
    Timers()->addTimer(&r, 3, 1.0f);
    Timers()->addTimer(&r, 3, 1.0f);
    Timers()->delTimer(&r, 3);
    EXPECT_EQ(Timers()->GetTimerCount(&r), 1u);
    // A single firing shows that delTimer took out one of the two equal entries and left the other
    // running.
    Timers()->tick(1.0f);
    EXPECT_EQ(r.ids.size(), 1u);
    Timers()->delTimer(&r, 99);  // unknown id: nothing
    EXPECT_EQ(Timers()->GetTimerCount(&r), 1u);
}

TEST(TimerMgr, TimerAddedDuringCallsStartsNextTick)
{
    Receiver r;
    r.onCall = [&](int id) {
        if (id == 1) {
            Timers()->addTimer(&r, 2, 0.5f);
        }
    };
    Timers()->addTimer(&r, 1, 10.0f);
    // Ten seconds is far more than the new timer's 0.5 s interval, so any share of this tick given
    // to it would already make it due.
    Timers()->tick(10.0f);
    EXPECT_EQ(r.ids, (std::vector<int>{1}));
    Timers()->tick(0.5f);
    EXPECT_EQ(r.ids, (std::vector<int>{1, 2})) << "the new timer starts at 0 and advances from the next tick";
}

TEST(TimerMgr, DestroyedReceiverLosesItsTimersAndPendingCalls)
{
    // Two receivers due in the same tick; whichever is called first destroys
    // the other, whose collected call must then not be made.
    Receiver* a = new Receiver;
    Receiver* b = new Receiver;
    std::vector<Receiver*> called;
    // The other pointer is taken by reference so that it can be nulled after the delete. The
    // survivor fires again in the second tick, and the null then keeps it from deleting the same
    // object twice.
    auto destroyOther = [&](Receiver* self, Receiver*& other) {
        called.push_back(self);
        if (other != nullptr) {
            delete other;
            other = nullptr;
        }
    };
    // self is a copy of the pointer, because a itself is captured by reference and may be null by
    // the time it is read.
    a->onCall = [&, self = a](int) { destroyOther(self, b); };
    b->onCall = [&, self = b](int) { destroyOther(self, a); };
    Timers()->addTimer(a, 1, 1.0f);
    Timers()->addTimer(b, 1, 1.0f);
    Timers()->tick(1.0f);
    ASSERT_EQ(called.size(), 1u) << "a receiver destroyed during the tick's calls is not called afterwards";
    Receiver* survivor = called[0];
    EXPECT_TRUE(survivor == a || survivor == b);
    called.clear();
    Timers()->tick(1.0f);
    EXPECT_EQ(called, (std::vector<Receiver*>{survivor})) << "the destroyed receiver's timers are gone";
    delete survivor;
    EXPECT_EQ(Timers()->GetTimerCount(survivor), 0u) << "destruction removes the receiver's timers";
}

TEST(TimerMgr, CountedFunctionTimers)
{
    struct Case {
        int count;
        int firings;  // over 5 intervals
    };
    // A positive count is the number of calls, -1 repeats without end, and 0 or another negative
    // such as -2 never calls. Count 3 fires on the first three of the five steps and is spent for
    // the last two.
    for (const Case c : {Case{1, 1}, Case{0, 0}, Case{-1, 5}, Case{3, 3}, Case{-2, 0}}) {
        int fired = 0;
        Timers()->Tick2(0.0f);  // spent timers of earlier tests leave first
        const std::size_t before = Timers()->GetFunctionTimerCount();
        CTimerPtr t = Timers()->CreateTimer([&](CTimerPtr&) { ++fired; }, 5, 1.0f, c.count);
        for (int i = 0; i < 5; ++i) {
            Timers()->Tick2(1.0f);
        }
        EXPECT_EQ(fired, c.firings) << "count " << c.count;
        // The function holds a reference to fired, which ends with this pass of the loop, so the
        // timer is stopped and walked out of the manager before that.
        t->Stop();
        Timers()->Tick2(1.0f);
        EXPECT_EQ(Timers()->GetFunctionTimerCount(), before) << "a stopped timer leaves at its next visit";
        EXPECT_EQ(fired, c.firings) << "no call after Stop (count " << c.count << ")";
    }
}

TEST(TimerMgr, OneShotIsRemovedAtItsNextVisit)
{
    Timers()->Tick2(0.0f);  // spent timers of earlier tests leave first
    const std::size_t before = Timers()->GetFunctionTimerCount();
    int fired = 0;
    CTimerPtr t = Timers()->CreateTimer([&](CTimerPtr&) { ++fired; }, 1, 1.0f, 1);
    Timers()->Tick2(1.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(t->GetCount(), 0);
    EXPECT_EQ(Timers()->GetFunctionTimerCount(), before + 1) << "the spent timer stays until its next visit";
    // A walk of zero seconds still visits the timers, so it clears out spent ones without
    // advancing the rest.
    Timers()->Tick2(0.0f);
    EXPECT_EQ(Timers()->GetFunctionTimerCount(), before);
}

TEST(TimerMgr, StopFromInsideItsOwnFunction)
{
    int fired = 0;
    CTimerPtr t = Timers()->CreateTimer(
        [&](CTimerPtr& self) {
            ++fired;
            if (fired == 2) {
                self->Stop();
            }
        },
        1, 0.5f, -1);
    // Six steps of 0.5 s would give six calls, as count -1 sets no limit; stopping at the second
    // call is what holds the total at 2.
    for (int i = 0; i < 6; ++i) {
        Timers()->Tick2(0.5f);
    }
    EXPECT_EQ(fired, 2) << "no call after the function stopped its own timer";
    EXPECT_EQ(t->GetCount(), 0);
}

TEST(TimerMgr, TimerCreatedInsideATimerRunsInTheSameWalk)
{
    std::string calls;
    CTimerPtr inner;
    CTimerPtr outer = Timers()->CreateTimer(
        [&](CTimerPtr&) {
            calls += 'o';
            // An interval of 0 makes the inner timer due at its first visit, so the "i" appears in
            // this walk if the walk reaches entries appended while it runs.
            inner = Timers()->CreateTimer([&](CTimerPtr&) { calls += 'i'; }, 2, 0.0f, 1);
        },
        1, 1.0f, 1);
    Timers()->Tick2(1.0f);
    EXPECT_EQ(calls, "oi") << "the new timer is appended and stepped in the same walk";
    outer->Stop();
    inner->Stop();
    Timers()->Tick2(0.0f);
}

TEST(TimerMgr, PauseHoldsEveryTimerWhereItIs)
{
    Receiver r;
    int fired = 0;
    Timers()->addTimer(&r, 1, 1.0f);
    CTimerPtr t = Timers()->CreateTimer([&](CTimerPtr&) { ++fired; }, 1, 1.0f, -1);
    Timers()->update(0.75f);
    Timers()->Pause();
    Timers()->update(5.0f);
    EXPECT_TRUE(r.ids.empty()) << "paused: no time advances";
    EXPECT_EQ(fired, 0);
    Timers()->Resume();
    // 0.75 + 0.25 reaches the interval exactly. Had Resume restarted the timers from zero, 0.25 s
    // would fire neither of them.
    Timers()->update(0.25f);
    EXPECT_EQ(r.ids.size(), 1u) << "after Resume the elapsed 0.75 s carries on";
    EXPECT_EQ(fired, 1);
    // This timer repeats without end and its function refers to the local fired, so it must not be
    // called once the test has returned.
    t->Stop();
}
