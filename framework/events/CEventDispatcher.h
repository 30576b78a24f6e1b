// Korvo::CEventDispatcher: the process-wide bus of framework events.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <string>

#include "framework/events/CCallOnEveryFrame.h"
#include "framework/events/CCallbackList.h"
#include "framework/events/CEventId.h"
#include "framework/fund/Singleton.h"

namespace Korvo {

// An event is a type, a parameter and an untyped data pointer. Callbacks are
// joined per type; Dispatch calls them newest first until one returns true
// (consumed). AsyncDispatch queues an event with a copy of a text from any
// thread; the queue is drained once a frame on the main thread (through the
// per-frame hub), in arrival order, each event's data pointing at its text.
//
// Threads: AsyncDispatch may be called from any thread; everything else is
// main thread only. The queue's recursive mutex is never held while a
// callback runs.
//
// A callback must not Dispatch its own type synchronously from inside its
// call (the type keeps one walk cursor); AsyncDispatch from a callback is fine.
class CEventDispatcher {
public:
    // (param, data) -> true when the callback consumed the event.
    using Function = std::function<bool(unsigned int, void*)>;

    struct Callback {
        CEventId id;
        Function function;
    };

    struct EventListener {
        unsigned int type;
        CCallbackList<Callback> callbacks;
    };

    struct Event {
        unsigned int type;
        unsigned int param;
        std::string text;
    };

    CEventDispatcher(const CEventDispatcher&) = delete;
    CEventDispatcher& operator=(const CEventDispatcher&) = delete;

    // The one dispatcher, created on first use (with the hub) and never destroyed.
    static CEventDispatcher* Instance() { return fund::Singleton<CEventDispatcher>::Instance(); }

    // Registers a copy of fn for type, in front of the type's older callbacks.
    // Returns the registration's id (valid: its serial is never 0).
    CEventId Join(unsigned int type, const Function& fn);
    // Removes that registration; an unknown or empty id does nothing. Safe
    // during a dispatch of the type, also from inside the removed callback.
    void Leave(const CEventId& id);
    // Calls the type's callbacks newest first with (param, data) until one
    // returns true. Returns false when the type was never joined, else true.
    bool Dispatch(unsigned int type, unsigned int param, void* data);
    // Queues (type, param, a copy of text) for the next frame. Any thread.
    void AsyncDispatch(unsigned int type, unsigned int param, const std::string& text);

private:
    friend class fund::Singleton<CEventDispatcher>;
    CEventDispatcher();
    ~CEventDispatcher() = default;

    EventListener* FindEntry(unsigned int type);
    // The per-frame drain of the queue.
    void DeliverQueued();

    const CEventId m_noId;
    CEventId m_serial;
    std::list<EventListener> m_entries;
    std::list<Event> m_queue;
    std::recursive_mutex m_queueLock;
    CCallOnEveryFrameListener m_frameListener;
};

}  // namespace Korvo
