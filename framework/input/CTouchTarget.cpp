#include "framework/input/CTouchTarget.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Node.h"
#include "framework/input/CTouch.h"
#include "framework/input/CTouchMgr.h"

namespace Korvo {

CTouchTarget::CTouchTarget(ve::Node* node) : m_node(node)
{
    m_ownLimit = 1;
    m_registered = CTouchMgr::Instance()->Join(this);
    m_cancelListener.Join([this](unsigned int param, void*) {
        OnCancelEvent(param);
        return false;  // every target must see it
    });
}

CTouchTarget::~CTouchTarget()
{
    LeaveTouch();
    CTouchMgr::Instance()->Leave(this);
    m_registered = false;
    m_cancelListener.Leave();
}

void CTouchTarget::JoinTouch()
{
    if (m_listener != nullptr || m_node == nullptr) {
        return;
    }
    ve::EventListenerTouchOneByOne* listener = ve::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](ve::Touch* touch, ve::Event* event) { return onBegan(touch, event); };
    listener->onTouchMoved = [this](ve::Touch* touch, ve::Event* event) { onMoved(touch, event); };
    listener->onTouchEnded = [this](ve::Touch* touch, ve::Event* event) { onEnded(touch, event); };
    listener->onTouchCancelled = [this](ve::Touch* touch, ve::Event* event) { onCancelled(touch, event); };
    listener->retain();
    m_listener = listener;
    ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, m_node);
}

void CTouchTarget::LeaveTouch()
{
    if (m_listener == nullptr) {
        return;
    }
    ve::EventListenerTouchOneByOne* listener = m_listener;
    m_listener = nullptr;
    ve::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    listener->release();
    m_active.clear();
}

bool CTouchTarget::AddTouch(CTouch* sub)
{
    if (sub == nullptr) {
        return false;
    }
    auto* items = m_subTargets.GetListLittleOrder(sub->GetPrior(), true);
    if (std::find(items->begin(), items->end(), sub) != items->end()) {
        return false;
    }
    items->push_front(sub);
    sub->SetTouchTarget(this);
    return true;
}

void CTouchTarget::ForgetTouchesOf(CTouch* sub)
{
    for (auto it = m_active.begin(); it != m_active.end();) {
        if (it->second.subTarget == sub) {
            it = m_active.erase(it);
        } else {
            ++it;
        }
    }
}

bool CTouchTarget::DelTouch(CTouch* sub)
{
    ForgetTouchesOf(sub);
    const bool removed = m_subTargets.Remove(sub->GetPrior(), sub);
    if (m_asking == sub) {
        m_asking = nullptr;
    }
    return removed;
}

void CTouchTarget::MoveTouch(CTouch* sub, int oldPriority)
{
    if (m_subTargets.Remove(oldPriority, sub)) {
        m_subTargets.GetListLittleOrder(sub->GetPrior(), true)->push_front(sub);
    }
}

bool CTouchTarget::CheckNodeVisible(ve::Node* node)
{
    for (ve::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

bool CTouchTarget::onBegan(ve::Touch* touch, ve::Event* event)
{
    if (touch == nullptr) {
        return false;
    }
    if (m_ownLimit == 0 || GetActiveTouchCount() < m_ownLimit) {
        // The order is taken before anyone is asked: a sub-target's handler
        // may add or remove sub-targets, and those removed before their turn
        // are not asked (only their addresses are compared, never used).
        std::vector<std::pair<int, CTouch*>> order;
        for (const auto& bucket : m_subTargets.GetBuckets()) {
            for (CTouch* sub : bucket.second) {
                order.emplace_back(bucket.first, sub);
            }
        }
        for (const auto& [priority, sub] : order) {
            const auto* items = m_subTargets.GetListLittleOrder(priority, false);
            if (items == nullptr || std::find(items->begin(), items->end(), sub) == items->end()) {
                continue;
            }
            if (sub->GetNode() != nullptr && !CheckNodeVisible(sub->GetNode())) {
                continue;
            }
            m_asking = sub;
            if (sub->onTouchBegan(touch, event)) {
                if (m_asking == sub) {
                    m_active[touch] = ActiveTouch{sub, nullptr};
                }
                m_asking = nullptr;
                return true;
            }
            m_asking = nullptr;
        }
    }
    CTouchMgr* registry = CTouchMgr::Instance();
    if (registry->GetMaxActiveTargetCount() != 0 &&
        registry->CountTargetsWithTouches() >= registry->GetMaxActiveTargetCount()) {
        return false;
    }
    if (!CheckNodeVisible(m_node)) {
        return false;
    }
    if (!onTouchBegan(touch, event)) {
        return false;
    }
    m_active[touch] = ActiveTouch{nullptr, this};
    return true;
}

void CTouchTarget::onMoved(ve::Touch* touch, ve::Event* event)
{
    auto found = m_active.find(touch);
    if (found == m_active.end()) {
        return;
    }
    const ActiveTouch holder = found->second;
    if (holder.subTarget != nullptr) {
        holder.subTarget->onTouchMoved(touch, event);
    } else {
        onTouchMoved(touch, event);
    }
}

void CTouchTarget::onEnded(ve::Touch* touch, ve::Event* event) { Release(touch, event, &CTouchCallback::onTouchEnded); }

void CTouchTarget::onCancelled(ve::Touch* touch, ve::Event* event)
{
    Release(touch, event, &CTouchCallback::onTouchCancelled);
}

void CTouchTarget::Release(ve::Touch* touch, ve::Event* event, void (CTouchCallback::*handler)(ve::Touch*, ve::Event*))
{
    auto found = m_active.find(touch);
    if (found == m_active.end()) {
        return;
    }
    // Forget the touch before the handler runs: it may start a new touch or leave.
    const ActiveTouch holder = found->second;
    m_active.erase(found);
    CTouchCallback* receiver = holder.subTarget != nullptr ? static_cast<CTouchCallback*>(holder.subTarget) : this;
    (receiver->*handler)(touch, event);
}

void CTouchTarget::OnCancelEvent(unsigned int param)
{
    if (param != 1) {
        return;
    }
    std::map<ve::Touch*, ActiveTouch> taken;
    taken.swap(m_active);
    for (const auto& [touch, holder] : taken) {
        if (holder.subTarget != nullptr) {
            holder.subTarget->onTouchCancelled(touch, nullptr);
        } else {
            onTouchCancelled(touch, nullptr);
        }
    }
}

}  // namespace Korvo
