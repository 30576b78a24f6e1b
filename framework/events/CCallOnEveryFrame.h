// Korvo::CCallOnEveryFrame: the framework's one hook into the engine's frame loop.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Ref.h"
#include "framework/events/CCallbackList.h"
#include "framework/fund/Singleton.h"

namespace Korvo {

// The per-frame hub. It is scheduled once with the engine's scheduler (update
// priority 1) and calls every joined function once a frame, in join order,
// with the frame's elapsed seconds. The event dispatcher joins it first (its
// drain), the timer service after it, so queued events are delivered before
// timers are stepped. Main thread only.
class CCallOnEveryFrame : public ve::Ref, public fund::Singleton<CCallOnEveryFrame> {
public:
    using Function = std::function<void(float)>;

    struct Callback {
        uint32_t id;
        Function function;
    };

    ~CCallOnEveryFrame() override;

    // Appends a copy of fn and returns its id (never 0).
    uint32_t Join(const Function& fn);
    // Removes the first callback with that id; an unknown id does nothing.
    // A callback may remove any other callback during its call, but not its
    // own: the function runs in place and would be destroyed mid-call.
    void Leave(const uint32_t& id);

    // The per-frame step, called by the engine once a frame with dt seconds.
    // Callbacks joined during the walk are reached in the same frame, except
    // when joined from within the then-last callback.
    virtual void update(float dt);

    // Schedules the hub with the engine again when the engine's scheduler no
    // longer holds it (tests empty it with Director::reset()). Main thread.
    void EnsureScheduled();

private:
    friend class fund::Singleton<CCallOnEveryFrame>;
    CCallOnEveryFrame();

    const uint32_t m_noId = 0;
    uint32_t m_idCounter = 0;
    CCallbackList<Callback> m_callbacks;
};

// Owns one registration with the hub; leaves when destroyed. Main thread only.
class CCallOnEveryFrameListener {
public:
    CCallOnEveryFrameListener() = default;
    CCallOnEveryFrameListener(const CCallOnEveryFrameListener&) = delete;
    CCallOnEveryFrameListener& operator=(const CCallOnEveryFrameListener&) = delete;
    virtual ~CCallOnEveryFrameListener();

    // Leaves first if joined, then joins the hub (created when needed).
    // Returns the new id.
    uint32_t Join(const CCallOnEveryFrame::Function& fn);
    // Removes the registration when joined; the id becomes 0.
    void Leave();
    uint32_t GetId() const { return m_id; }

private:
    uint32_t m_id = 0;
};

}  // namespace Korvo
