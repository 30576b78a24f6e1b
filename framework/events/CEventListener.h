// Korvo::CEventListener and Korvo::CMultiEventListener: handles that join the
// event dispatcher and leave it when destroyed.
#pragma once

#include <list>

#include "framework/events/CEventDispatcher.h"

namespace Korvo {

// Bound to one event type for its whole life; holds at most one registration.
// Main thread only.
class CEventListener {
public:
    explicit CEventListener(unsigned int type) : m_type(type) {}
    CEventListener(const CEventListener&) = delete;
    CEventListener& operator=(const CEventListener&) = delete;
    virtual ~CEventListener();

    // Leaves first if joined, then registers fn for the type.
    void Join(const CEventDispatcher::Function& fn);
    // Removes the registration when joined; the id becomes (0, 0). Safe from
    // inside its own callback and while the type is being dispatched.
    void Leave();

    bool IsJoined() const { return static_cast<bool>(m_id); }
    unsigned int GetType() const { return m_type; }
    const CEventId& GetId() const { return m_id; }

private:
    const unsigned int m_type;
    CEventId m_id;
};

// Holds at most one registration per type, for several types. Main thread only.
class CMultiEventListener {
public:
    CMultiEventListener() = default;
    CMultiEventListener(const CMultiEventListener&) = delete;
    CMultiEventListener& operator=(const CMultiEventListener&) = delete;
    virtual ~CMultiEventListener();

    // Leave(type) first, then registers fn for type.
    void Join(unsigned int type, const CEventDispatcher::Function& fn);
    // Removes its registration for type, if any.
    void Leave(unsigned int type);
    // Removes all its registrations.
    void LeaveAll();

private:
    std::list<CEventId> m_ids;
};

}  // namespace Korvo
