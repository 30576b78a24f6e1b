#include "framework/input/CTouchMgr.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "framework/input/CTouch.h"
#include "framework/input/CTouchTarget.h"

namespace Korvo {

CTouchMgr* CTouchMgr::Instance()
{
    static CTouchMgr instance;
    return &instance;
}

bool CTouchMgr::Join(CTouchTarget* target)
{
    if (target == nullptr || IsRegistered(target)) {
        return false;
    }
    m_targets.push_back(target);
    return true;
}

void CTouchMgr::Leave(CTouchTarget* target)
{
    auto found = std::find(m_targets.begin(), m_targets.end(), target);
    if (found != m_targets.end()) {
        m_targets.erase(found);
    }
}

bool CTouchMgr::IsRegistered(const CTouchTarget* target) const
{
    return target != nullptr && std::find(m_targets.begin(), m_targets.end(), target) != m_targets.end();
}

int CTouchMgr::CountTargetsWithTouches() const
{
    int count = 0;
    for (const CTouchTarget* target : m_targets) {
        if (target->GetActiveTouchCount() > 0) {
            ++count;
        }
    }
    return count;
}

bool CTouchMgr::CanAcceptTouchInTarget() const
{
    return m_maxActiveTargets == 0 || CountTargetsWithTouches() < m_maxActiveTargets;
}

bool CTouchMgr::Join(CTouch* sub, ve::Node* node)
{
    for (ve::Node* level = node; level != nullptr; level = level->getParent()) {
        for (CTouchTarget* target : m_targets) {
            if (target->IsMe(level)) {
                return target->AddTouch(sub);
            }
        }
    }
    return false;
}

void CTouchMgr::Leave(CTouch* sub)
{
    if (sub != nullptr && IsRegistered(sub->GetTouchTarget())) {
        sub->GetTouchTarget()->DelTouch(sub);
    }
}

}  // namespace Korvo
