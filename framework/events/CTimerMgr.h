// CTimerMgr: the process-wide timer service, with TimeCallback receivers and
// CTimer handles of counted function timers.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/fund/Singleton.h"

// A receiver of interval timers. Its destructor removes all its timers and
// cancels any delivery still pending in a tick that is running, so a
// destroyed receiver is never called. Main thread only.
class TimeCallback {
public:
    TimeCallback() = default;
    TimeCallback(const TimeCallback&) = default;
    TimeCallback& operator=(const TimeCallback&) = default;
    virtual ~TimeCallback();

    // Called by the service once each time one of this receiver's timers
    // reaches its interval, with the timer's id.
    virtual void onTime(int id) = 0;
};

// The shared handle of a function timer. Main thread only.
class CTimer {
public:
    CTimer(int id, int count) : m_id(id), m_count(count) {}
    virtual ~CTimer() = default;

    // Stops the timer: the service drops it at its next visit without calling it.
    void Stop() { m_count = 0; }

    int GetId() const { return m_id; }
    // Remaining firings: -1 for ever, 0 stopped (or spent).
    int GetCount() const { return m_count; }

private:
    friend class CTimerMgr;
    int m_id;
    int m_count;
};

using CTimerPtr = std::shared_ptr<CTimer>;

// Interval timers call TimeCallback::onTime(id); function timers call a
// function up to a count of times (or for ever). Time advances only by the
// frame times handed over by the per-frame hub, after the event dispatcher's
// delivery of the frame. Main thread only.
class CTimerMgr : public fund::Singleton<CTimerMgr> {
public:
    // Receives the timer's shared handle; may Stop() it or keep a copy.
    using Function = std::function<void(CTimerPtr&)>;

    struct TimerParam {
        int id;
        float interval;
        float elapsed;
    };

    struct TimerParam2 {
        int id;
        float interval;
        float elapsed;
        Function function;
        CTimerPtr timer;
    };

    // Adds an interval timer of `seconds` at the end of the receiver's timers
    // (no duplicate check: the same id twice gives two timers). Returns true.
    bool addTimer(TimeCallback* receiver, int id, float seconds);
    // Removes the receiver's first timer with that id. A delivery already
    // collected in the running tick is still made.
    void delTimer(TimeCallback* receiver, int id);
    // Removes all the receiver's timers (deliveries already collected in the
    // running tick are still made; see TimeCallback's destructor for the
    // receiver that goes away).
    void delTimer(TimeCallback* receiver);

    // Adds a function timer firing every `seconds`, `count` times (-1 for
    // ever; 0 or less never fires). Returns a copy of its shared handle.
    CTimerPtr CreateTimer(const Function& fn, int id, float seconds, int count);

    // Stops every timer where it is (no time advances) / lets them go on.
    void Pause() { m_running = false; }
    void Resume() { m_running = true; }
    bool IsRunning() const { return m_running; }

    // Steps the interval timers: all advance first, then the due ones are
    // called in receiver address order, each at most once per tick.
    void tick(float dt);
    // Steps the function timers in creation order.
    void Tick2(float dt);

    // The per-frame step: tick then Tick2, when running.
    virtual void update(float dt);

    // Number of interval timers of a receiver (0 when it has none).
    std::size_t GetTimerCount(TimeCallback* receiver) const;
    // Number of function timers in the list (spent ones until their next visit).
    std::size_t GetFunctionTimerCount() const { return m_functionTimers.size(); }

private:
    friend class fund::Singleton<CTimerMgr>;
    friend class TimeCallback;
    CTimerMgr();
    virtual ~CTimerMgr();

    // delTimer(receiver) and the cancelling of its pending deliveries.
    void ForgetReceiver(TimeCallback* receiver);

    std::map<TimeCallback*, std::vector<TimerParam>> m_timers;
    std::list<std::shared_ptr<TimerParam2>> m_functionTimers;
    std::vector<std::pair<TimeCallback*, int>> m_due;
    unsigned int m_frameId = 0;
    bool m_running = true;
    // Index of the delivery being made by tick, or npos outside the calls.
    std::size_t m_delivering = static_cast<std::size_t>(-1);
};
