// Korvo::CTouchTarget: a node's prioritised, swallowing touch dispatch.
#pragma once

#include <cstddef>
#include <map>

#include "framework/events/CEventListener.h"
#include "framework/events/EventTypes.h"
#include "framework/input/CPriorList.h"
#include "framework/input/CTouchCallback.h"

namespace ve {
class Node;
class EventListenerTouchOneByOne;
}  // namespace ve

namespace Korvo {

class CTouch;

// A mixin bound to one node. Between JoinTouch() and LeaveTouch() it listens
// to the engine through its own one-by-one, swallowing touch listener ordered
// by the node's place in the scene graph (topmost first). A touch is offered
// first to its sub-targets (ascending priority, newest first within one),
// then, within the registry's limit of targets holding touches and while the
// node and its ancestors are visible, to the target's own onTouchBegan.
// Whoever claims a touch receives its moves, end and cancellation. The
// platform's event 7 with parameter 1 cancels every active touch.
// Registered with Korvo::CTouchMgr from construction to destruction.
// Main thread only.
class CTouchTarget : public CTouchCallback {
public:
    // Who holds an active touch: exactly one of the two is set.
    struct ActiveTouch {
        CTouch* subTarget;
        CTouchTarget* target;
    };

    // Joins the registry and event 7; does not listen yet.
    explicit CTouchTarget(ve::Node* node);
    CTouchTarget(const CTouchTarget&) = delete;
    CTouchTarget& operator=(const CTouchTarget&) = delete;
    // As LeaveTouch(), then leaves the registry and event 7.
    ~CTouchTarget() override;

    // Starts listening to the engine (once; a second call does nothing). A
    // target without node cannot listen.
    void JoinTouch();
    // Stops listening and forgets all active touches without calling anyone.
    void LeaveTouch();
    bool IsListening() const { return m_listener != nullptr; }

    // Adds sub at the front of the bucket of its priority and becomes its
    // target; false for null or when it is already in that bucket.
    bool AddTouch(CTouch* sub);
    // Forgets the touches held by sub and removes it from its bucket;
    // returns whether it was there.
    bool DelTouch(CTouch* sub);

    // True when node is not null and is this target's node.
    bool IsMe(ve::Node* node) const { return node != nullptr && node == m_node; }
    // True when node and all its ancestors are visible (true for null).
    static bool CheckNodeVisible(ve::Node* node);

    // How many active touches the target may hold before it stops asking its
    // sub-targets; 0 means no limit (1 at construction).
    void SetMaxActiveTouchCount(int count) { m_ownLimit = count; }
    int GetActiveTouchCount() const { return static_cast<int>(m_active.size()); }
    ve::Node* GetNode() const { return m_node; }

    // The engine-facing dispatch bound to the engine listener.
    virtual bool onBegan(ve::Touch* touch, ve::Event* event);
    virtual void onMoved(ve::Touch* touch, ve::Event* event);
    virtual void onEnded(ve::Touch* touch, ve::Event* event);
    virtual void onCancelled(ve::Touch* touch, ve::Event* event);

private:
    friend class CTouch;

    // Moves a joined sub-target from the bucket of oldPriority to the front
    // of the bucket of its current priority.
    void MoveTouch(CTouch* sub, int oldPriority);
    void ForgetTouchesOf(CTouch* sub);
    void OnCancelEvent(unsigned int param);
    // Ends a held touch: forgets it, then calls `handler` on whoever held it.
    void Release(ve::Touch* touch, ve::Event* event, void (CTouchCallback::*handler)(ve::Touch*, ve::Event*));

    ve::EventListenerTouchOneByOne* m_listener = nullptr;
    bool m_registered = false;
    ve::Node* m_node;
    CPriorList<int, CTouch*> m_subTargets{true};
    std::map<ve::Touch*, ActiveTouch> m_active;
    int m_ownLimit = 1;
    CTouch* m_asking = nullptr;
    CEventListener m_cancelListener{kEventCancelTouches};
};

}  // namespace Korvo
