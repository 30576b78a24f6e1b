#include "framework/input/CTouch.h"

#include "framework/input/CTouchMgr.h"
#include "framework/input/CTouchTarget.h"

namespace Korvo {

CTouch::~CTouch() { LeaveTouch(); }

bool CTouch::JoinTouch(ve::Node* node)
{
    if (m_joined || !CTouchMgr::Instance()->Join(this, node)) {
        return false;
    }
    m_joined = true;
    m_node = node;
    return true;
}

bool CTouch::JoinTouch(CTouchTarget* target)
{
    if (target == nullptr || m_joined) {
        return false;
    }
    m_node = nullptr;
    if (!target->AddTouch(this)) {
        return false;
    }
    m_joined = true;
    return true;
}

void CTouch::LeaveTouch()
{
    if (!m_joined) {
        return;
    }
    if (CTouchMgr::Instance()->IsRegistered(m_target)) {
        m_target->DelTouch(this);
    }
    m_joined = false;
}

void CTouch::SetPrior(int priority)
{
    if (priority == m_priority) {
        return;
    }
    const int old = m_priority;
    m_priority = priority;
    if (m_joined && CTouchMgr::Instance()->IsRegistered(m_target)) {
        m_target->MoveTouch(this, old);
    }
}

}  // namespace Korvo
