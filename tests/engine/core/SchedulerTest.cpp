/*
 * Feeds a Scheduler fixed time steps and counts or records the callbacks it makes; no director and
 * no clock are involved. Updates run by priority, keyed timers by interval, repeat count and
 * delay, and both are tied to a target that can be paused or unscheduled. Each test makes its own
 * Scheduler, so only the target addresses are shared between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scheduler.h"

using namespace ve;

namespace {

// Only the addresses matter, as keys that tell the targets apart; the values are not used.
int A, B, C;  // targets

TEST(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrder)
{
    Scheduler s;
    std::string order;
    s.scheduleUpdate(&A, 5, [&](float) { order += "a"; });
    s.scheduleUpdate(&B, -3, [&](float) { order += "b"; });
    s.scheduleUpdate(&C, 5, [&](float) { order += "c"; });
    s.update(0.1f);
    EXPECT_EQ(order, "bac") << "lower priority first; equal priorities in scheduling order";

    s.scheduleUpdate(&A, -10, [&](float) { order += "A"; });
    order.clear();
    s.update(0.1f);
    EXPECT_EQ(order, "Abc") << "scheduling a target again replaces its callback and priority";
}

struct IntervalCase {
    float interval;
    // Calls after the first: 2 gives three calls, 0 gives one.
    unsigned int repeat;
    float delay;
    std::vector<float> steps;
    int expectedCalls;
    const char* what;
};

TEST(SchedulerTest, IntervalsRepeatsAndDelays)
{
    // In the one-off case 0.5 + 0.49 = 0.99 s is still short of the delay, the step of 0.02 passes
    // it, and the last step finds nothing left to call.
    const IntervalCase cases[] = {
        {0.f, Scheduler::kRepeatForever, 0.f, {0.1f, 0.1f, 0.1f}, 3, "interval 0 runs every step"},
        {0.5f, Scheduler::kRepeatForever, 0.f, {0.2f, 0.2f, 0.2f}, 1, "first call after one interval"},
        {0.1f,
         Scheduler::kRepeatForever,
         0.f,
         {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f},
         10,
         "float sums of dt reach each interval"},
        {0.1f, 2, 0.f, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 3, "repeat 2 runs three times"},
        {0.f, 0, 1.f, {0.5f, 0.49f, 0.02f, 1.f}, 1, "a one-off call after its delay"},
        {0.25f, Scheduler::kRepeatForever, 0.f, {1.f}, 4, "a long step catches up with each interval"},
        {1.f, 1, 0.5f, {0.5f, 0.5f, 0.5f, 0.5f, 5.f}, 2, "delay first, then the interval, then done"},
    };
    for (const auto& c : cases) {
        Scheduler s;
        int calls = 0;
        s.schedule([&](float) { ++calls; }, &A, c.interval, c.repeat, c.delay, false, "k");
        for (float dt : c.steps) s.update(dt);
        EXPECT_EQ(calls, c.expectedCalls) << c.what;
        if (c.repeat != Scheduler::kRepeatForever) {
            EXPECT_FALSE(s.isScheduled("k", &A)) << c.what << ": a finished callback is removed";
        }
    }
}

TEST(SchedulerTest, CallbacksMayUnscheduleAndScheduleDuringAStep)
{
    Scheduler s;
    std::string order;
    s.schedule(
        [&](float) {
            order += "1";
            s.unschedule("k1", &A);  // itself
            s.unschedule("k2", &A);  // the next one
            s.schedule([&](float) { order += "3"; }, &A, 0.f, false, "k3");
        },
        &A, 0.f, false, "k1");
    s.schedule([&](float) { order += "2"; }, &A, 0.f, false, "k2");
    s.update(0.1f);
    EXPECT_EQ(order, "1") << "removed callbacks are not called again; added ones wait for the next step";
    s.update(0.1f);
    EXPECT_EQ(order, "13");

    // Goes on using its captures after removing itself, so the scheduler must keep the callback
    // alive until it returns.
    s.scheduleUpdate(&B, 0, [&](float) {
        s.unscheduleAllForTarget(&B);
        order += "u";
    });
    s.update(0.1f);
    s.update(0.1f);
    // The two steps add u3 and 3: updates come before timers, and k3 stays scheduled.
    EXPECT_EQ(order, "13u33") << "an update that removes itself ran once";
}

TEST(SchedulerTest, PausedTargetsStandStillAndKeepTheirProgress)
{
    Scheduler s;
    int calls = 0, updates = 0;
    s.schedule([&](float) { ++calls; }, &A, 1.f, false, "k");
    s.scheduleUpdate(&A, 0, [&](float) { ++updates; });
    s.update(0.6f);
    s.pauseTarget(&A);
    s.update(5.f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(updates, 1);
    int later = 0;
    // Passes false for paused, yet the target's own pause decides.
    s.schedule([&](float) { ++later; }, &A, 0.f, false, "late");
    s.update(0.1f);
    EXPECT_EQ(later, 0) << "callbacks scheduled for a paused target start paused";
    s.resumeTarget(&A);
    // 0.6 + 0.4 s reaches the interval of 1 s; the steps of 5 s and 0.1 s made while paused are
    // not counted.
    s.update(0.4f);
    EXPECT_EQ(calls, 1) << "time before the pause counts, time during it does not";
    EXPECT_EQ(later, 1);
    EXPECT_EQ(updates, 2);
}

TEST(SchedulerTest, CallbackReceivesTimeSinceItsPreviousCall)
{
    Scheduler s;
    std::vector<float> dts;
    s.schedule([&](float dt) { dts.push_back(dt); }, &A, 0.5f, false, "k");
    s.update(0.3f);
    s.update(0.3f);
    s.update(0.3f);
    s.update(0.3f);
    // The steps add up to 0.3, 0.6, 0.9 and 1.2 s. Calls fall at 0.6 and 1.2, so each gets 0.6 and
    // not the interval of 0.5.
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_NEAR(dts[0], 0.6f, 1e-5f);
    EXPECT_NEAR(dts[1], 0.6f, 1e-5f);
}

}  // namespace
