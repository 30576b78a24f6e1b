#pragma once
// Per-frame updates, interval callbacks and the main-thread queue.
//
// All calls but performFunctionInMainThread are main-thread only. Callbacks
// may schedule and unschedule (themselves or others) while the scheduler is
// stepping: a removed callback is not called again, and a callback added
// during a step runs from the next step on.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace ve {

class Scheduler {
public:
    /** Repeat count of a callback that repeats until unscheduled. */
    static constexpr unsigned int kRepeatForever = std::numeric_limits<unsigned int>::max() - 1;
    /** Priority of the engine's own per-frame work (the action manager), first of all. */
    static constexpr int kPrioritySystem = std::numeric_limits<int>::min();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /** Calls fn(dt) every step for target, ordered by priority (lower first;
     *  equal priorities in scheduling order). Scheduling a target again
     *  replaces its callback and priority. paused: starts paused. */
    void scheduleUpdate(void* target, int priority, std::function<void(float)> fn, bool paused = false);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(void* target) const;

    /**
     * Calls fn every `interval` seconds (0: every step), `repeat`+1 times in
     * all (kRepeatForever: until unscheduled), the first time after `delay`
     * seconds (0: after `interval`). fn receives the time since its previous
     * call (or since it was scheduled). A large step catches up with at most
     * one call per elapsed interval. (key, target) names the callback:
     * scheduling it again replaces fn and the timing. `paused` starts it paused
     * (also when the target is paused already).
     */
    void schedule(std::function<void(float)> fn, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    /** Same with repeat kRepeatForever and no delay. */
    void schedule(std::function<void(float)> fn, void* target, float interval, bool paused, const std::string& key)
    {
        schedule(std::move(fn), target, interval, kRepeatForever, 0.f, paused, key);
    }
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, void* target) const;
    /** Removes the update and every keyed callback of target. */
    void unscheduleAllForTarget(void* target);
    /** Removes everything (updates, callbacks), but not the main-thread queue. */
    void unscheduleAll();

    /** Pauses / resumes the update and callbacks of target, also those
     *  scheduled for it later while it stays paused. */
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    /** Multiplies the dt of every step (1 by default). */
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    /** Steps updates (by priority), then interval callbacks (in scheduling order). */
    void update(float dt);

    /** Queues fn to run on the main thread at the start of the next frame, in
     *  queue order. Any thread. */
    void performFunctionInMainThread(std::function<void()> fn);
    /** Runs the queued functions (those queued while running wait for the next
     *  call). The director calls it each frame. Main thread. */
    void runFunctionsInMainThread();
    /** Drops the queued functions without running them. Any thread. */
    void clearMainThreadQueue();

private:
    struct UpdateEntry;
    struct Timer;

    UpdateEntry* findUpdate(void* target) const;
    Timer* findTimer(const std::string& key, void* target) const;
    void purge();

    std::vector<std::shared_ptr<UpdateEntry>> _updates;  // sorted by priority, then sequence
    std::vector<std::shared_ptr<Timer>> _timers;         // in scheduling order
    std::unordered_set<void*> _pausedTargets;
    uint64_t _sequence = 0;
    float _timeScale = 1.f;
    bool _stepping = false;
    bool _needsPurge = false;

    std::mutex _queueMutex;
    std::vector<std::function<void()>> _queue;
};

}  // namespace ve
