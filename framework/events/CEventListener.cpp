#include "framework/events/CEventListener.h"

namespace Korvo {

CEventListener::~CEventListener() { Leave(); }

void CEventListener::Join(const CEventDispatcher::Function& fn)
{
    Leave();
    m_id = CEventDispatcher::Instance()->Join(m_type, fn);
}

void CEventListener::Leave()
{
    if (m_id) {
        const CEventId id = m_id;
        m_id = CEventId();
        CEventDispatcher::Instance()->Leave(id);
    }
}

CMultiEventListener::~CMultiEventListener() { LeaveAll(); }

void CMultiEventListener::Join(unsigned int type, const CEventDispatcher::Function& fn)
{
    Leave(type);
    m_ids.push_back(CEventDispatcher::Instance()->Join(type, fn));
}

void CMultiEventListener::Leave(unsigned int type)
{
    for (auto it = m_ids.begin(); it != m_ids.end(); ++it) {
        if (it->GetType() == type) {
            const CEventId id = *it;
            m_ids.erase(it);
            CEventDispatcher::Instance()->Leave(id);
            return;
        }
    }
}

void CMultiEventListener::LeaveAll()
{
    std::list<CEventId> ids;
    ids.swap(m_ids);
    for (const CEventId& id : ids) {
        CEventDispatcher::Instance()->Leave(id);
    }
}

}  // namespace Korvo
