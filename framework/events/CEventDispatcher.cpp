#include "framework/events/CEventDispatcher.h"

#include <utility>

namespace Korvo {

CEventDispatcher::CEventDispatcher()
{
    m_frameListener.Join([this](float) { DeliverQueued(); });
}

CEventDispatcher::EventListener* CEventDispatcher::FindEntry(unsigned int type)
{
    for (EventListener& entry : m_entries) {
        if (entry.type == type) {
            return &entry;
        }
    }
    return nullptr;
}

CEventId CEventDispatcher::Join(unsigned int type, const Function& fn)
{
    ++m_serial;
    if (m_serial == m_noId) {
        ++m_serial;
    }
    const CEventId id(type, m_serial.GetSerial());
    if (EventListener* entry = FindEntry(type)) {
        entry->callbacks.push_front(Callback{id, fn});
    } else {
        m_entries.push_back(EventListener{type, {}});
        m_entries.back().callbacks.push_back(Callback{id, fn});
    }
    return id;
}

void CEventDispatcher::Leave(const CEventId& id)
{
    if (!id) {
        return;
    }
    EventListener* entry = FindEntry(id.GetType());
    if (entry == nullptr) {
        return;
    }
    for (auto it = entry->callbacks.begin(); it != entry->callbacks.end(); ++it) {
        if (it->id == id) {
            entry->callbacks.erase(it);
            return;
        }
    }
}

bool CEventDispatcher::Dispatch(unsigned int type, unsigned int param, void* data)
{
    EventListener* entry = FindEntry(type);
    if (entry == nullptr) {
        return false;
    }
    CCallbackList<Callback>& callbacks = entry->callbacks;
    auto it = callbacks.begin();
    // Putting back the previous cursor costs nothing and keeps an outer walk
    // of the same type usable should a callback break the one-walk rule.
    auto* outer = callbacks.SetCursor(&it);
    while (it != callbacks.end()) {
        // A copy, so the callback may remove itself (or be removed) mid-call.
        const Function function = it->function;
        ++it;
        if (function && function(param, data)) {
            break;
        }
    }
    callbacks.SetCursor(outer);
    return true;
}

void CEventDispatcher::AsyncDispatch(unsigned int type, unsigned int param, const std::string& text)
{
    std::lock_guard<std::recursive_mutex> lock(m_queueLock);
    m_queue.push_back(Event{type, param, text});
}

void CEventDispatcher::DeliverQueued()
{
    std::list<Event> taken;
    {
        std::lock_guard<std::recursive_mutex> lock(m_queueLock);
        if (m_queue.empty()) {
            return;
        }
        taken.swap(m_queue);
    }
    for (Event& event : taken) {
        // std::string keeps its characters NUL-terminated, also when empty.
        Dispatch(event.type, event.param, event.text.data());
    }
}

}  // namespace Korvo
