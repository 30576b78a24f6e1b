/*
 * Keeps two lists of callbacks, per-frame updates and keyed timers, and steps both from update(),
 * the updates first. Unscheduling or replacing a callback only sets its removed flag; purge()
 * erases flagged entries, but not while a step is under way. A step walks copies of the lists
 * whose pointers share the entries, so a flag set by one callback already counts for those still
 * to come. Functions handed over from other threads go through a separate queue with its own
 * mutex.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace ve {

namespace {
// Slack under which a time counts as reached (absorbs float sums of dt).
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

// Held by shared_ptr so that a step's snapshot keeps the entry, and the function being run from
// it, alive even if that function unschedules itself.
struct Scheduler::UpdateEntry {
    void* target;
    int priority;
    uint64_t sequence;
    std::function<void(float)> fn;
    bool paused;
    bool removed = false;
};

struct Scheduler::Timer {
    void* target;
    std::string key;
    std::function<void(float)> fn;
    float interval;
    unsigned int repeat;
    float delay;
    bool useDelay;
    // Time counted towards the next call, first against delay, then against interval; the surplus
    // carries over.
    float elapsed = 0.f;
    float sinceLast = 0.f;
    unsigned int executed = 0;
    bool paused;
    bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::UpdateEntry* Scheduler::findUpdate(void* target) const
{
    for (const auto& e : _updates)
        if (!e->removed && e->target == target) return e.get();
    return nullptr;
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, void* target) const
{
    for (const auto& t : _timers)
        if (!t->removed && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::purge()
{
    // Erasing waits for the end of the outermost update(). Until then the removed flag alone hides
    // the entry from findUpdate() and findTimer().
    if (_stepping) {
        _needsPurge = true;
        return;
    }
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const auto& e) { return e->removed; }),
                   _updates.end());
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const auto& t) { return t->removed; }),
                  _timers.end());
    _needsPurge = false;
}

void Scheduler::scheduleUpdate(void* target, int priority, std::function<void(float)> fn, bool paused)
{
    if (UpdateEntry* old = findUpdate(target)) old->removed = true;
    auto e = std::make_shared<UpdateEntry>();
    e->target = target;
    e->priority = priority;
    e->sequence = ++_sequence;
    e->fn = std::move(fn);
    e->paused = paused || isTargetPaused(target);
    // upper_bound lands behind entries of equal priority, which keeps them in scheduling order:
    // adding 5 to 0, 5, 10 gives 0, 5, new 5, 10. A target scheduled again therefore moves behind
    // its equals.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), e,
                                [](const auto& a, const auto& b) { return a->priority < b->priority; });
    _updates.insert(pos, std::move(e));
    purge();
}

void Scheduler::unscheduleUpdate(void* target)
{
    if (UpdateEntry* e = findUpdate(target)) {
        e->removed = true;
        purge();
    }
}

bool Scheduler::isUpdateScheduled(void* target) const { return findUpdate(target) != nullptr; }

void Scheduler::schedule(std::function<void(float)> fn, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key)
{
    if (Timer* old = findTimer(key, target)) old->removed = true;
    auto t = std::make_shared<Timer>();
    t->target = target;
    t->key = key;
    t->fn = std::move(fn);
    t->interval = interval < 0.f ? 0.f : interval;
    t->repeat = repeat;
    t->delay = delay < 0.f ? 0.f : delay;
    t->useDelay = t->delay > 0.f;
    t->paused = paused || isTargetPaused(target);
    _timers.push_back(std::move(t));
    purge();
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    if (Timer* t = findTimer(key, target)) {
        t->removed = true;
        purge();
    }
}

bool Scheduler::isScheduled(const std::string& key, void* target) const { return findTimer(key, target) != nullptr; }

void Scheduler::unscheduleAllForTarget(void* target)
{
    for (auto& e : _updates)
        if (e->target == target) e->removed = true;
    for (auto& t : _timers)
        if (t->target == target) t->removed = true;
    // The pause is forgotten as well, so a callback scheduled for this target later runs unless it
    // is itself scheduled paused.
    _pausedTargets.erase(target);
    purge();
}

void Scheduler::unscheduleAll()
{
    for (auto& e : _updates) e->removed = true;
    for (auto& t : _timers) t->removed = true;
    _pausedTargets.clear();
    purge();
}

void Scheduler::pauseTarget(void* target)
{
    _pausedTargets.insert(target);
    for (auto& e : _updates)
        if (e->target == target) e->paused = true;
    for (auto& t : _timers)
        if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(void* target)
{
    // Also starts entries that were scheduled with paused set, not just those stopped by
    // pauseTarget().
    _pausedTargets.erase(target);
    for (auto& e : _updates)
        if (e->target == target) e->paused = false;
    for (auto& t : _timers)
        if (t->target == target) t->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const { return _pausedTargets.count(target) != 0; }

void Scheduler::update(float dt)
{
    // Timers count scaled time too: at a time scale of 0.5 an interval of 1 second takes 2 seconds
    // of unscaled dt.
    dt *= _timeScale;
    const bool outer = !_stepping;
    _stepping = true;

    // Snapshots: entries added meanwhile wait for the next step; removed ones are skipped.
    std::vector<std::shared_ptr<UpdateEntry>> updates = _updates;
    for (const auto& e : updates) {
        if (!e->removed && !e->paused) e->fn(dt);
    }

    std::vector<std::shared_ptr<Timer>> timers = _timers;
    for (const auto& t : timers) {
        if (t->removed || t->paused) continue;
        t->elapsed += dt;
        t->sinceLast += dt;
        auto fire = [&t]() {
            float since = t->sinceLast;
            t->sinceLast = 0.f;
            ++t->executed;
            // Flagged before the call, so the callback can schedule the same key again and get a
            // fresh timer. With repeat 0, executed is 1 on the first call, 1 > 0 holds, and that
            // call is the only one.
            if (t->repeat != kRepeatForever && t->executed > t->repeat) t->removed = true;  // last call
            t->fn(since);
        };
        if (t->useDelay) {
            if (t->elapsed + kTimeEpsilon < t->delay) continue;
            // What exceeds the delay counts towards the first interval. With delay 0.5, interval
            // 0.2 and a step of 0.75, 0.25 is left after the delayed call, so the loop below fires
            // once more and keeps 0.05.
            t->elapsed -= t->delay;
            t->useDelay = false;
            fire();
            if (t->interval <= 0.f) continue;  // the next call comes with the next step
        } else if (t->interval <= 0.f) {
            t->elapsed = 0.f;
            fire();
            continue;
        }
        // The interval is above 0 here, or the loop could not end. The flags are read again after
        // each call because fn may unschedule or pause its own timer. In a catch-up the first call
        // receives the whole time and the others 0: interval 0.1 with a step of 0.35 passes 0.35,
        // 0, 0.
        while (!t->removed && !t->paused && t->elapsed + kTimeEpsilon >= t->interval) {
            t->elapsed -= t->interval;
            // The slack lets a call fire slightly early, which would leave a tiny negative
            // remainder.
            if (t->elapsed < 0.f) t->elapsed = 0.f;
            fire();
        }
    }

    if (outer) {
        _stepping = false;
        if (_needsPurge) purge();
    }
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn)
{
    if (!fn) return;
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queue.push_back(std::move(fn));
}

void Scheduler::runFunctionsInMainThread()
{
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // Taken out under the lock but run without it, since a function that queues another one
        // would otherwise block on the mutex its own thread holds.
        batch.swap(_queue);
    }
    for (auto& fn : batch) fn();
}

void Scheduler::clearMainThreadQueue()
{
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queue.clear();
}

}  // namespace ve
