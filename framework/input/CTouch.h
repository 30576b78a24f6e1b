// Korvo::CTouch: a prioritised sub-target of a touch target.
#pragma once

#include "framework/input/CTouchCallback.h"

namespace ve {
class Node;
}

namespace Korvo {

class CTouchTarget;

// Asked before its target itself, in ascending priority (newest first among
// equals). It reacts through the four CTouchCallback handlers. Leaves its
// target when destroyed. Main thread only.
class CTouch : public CTouchCallback {
public:
    explicit CTouch(int priority) : m_priority(priority) {}
    CTouch(const CTouch&) = delete;
    CTouch& operator=(const CTouch&) = delete;
    ~CTouch() override;

    // Joins the target of node (or of its nearest ancestor with one) and
    // keeps node; false when already joined or no target takes it.
    bool JoinTouch(ve::Node* node);
    // Joins target directly (the node is cleared); false for null, when
    // already joined or already in the target's bucket.
    bool JoinTouch(CTouchTarget* target);
    // Leaves its target (when that is still registered); then not joined.
    void LeaveTouch();

    // Changes the priority; a joined sub-target moves to the front of the
    // bucket of the new priority and stays joined.
    void SetPrior(int priority);
    int GetPrior() const { return m_priority; }
    void SetJoined(bool joined) { m_joined = joined; }
    bool IsJoined() const { return m_joined; }
    CTouchTarget* GetTouchTarget() const { return m_target; }
    void SetTouchTarget(CTouchTarget* target) { m_target = target; }
    ve::Node* GetNode() const { return m_node; }
    void SetZOrder(int z) { m_zOrder = z; }
    int GetZOrder() const { return m_zOrder; }

private:
    friend class CTouchMgr;

    int m_priority;
    bool m_joined = false;
    CTouchTarget* m_target = nullptr;
    ve::Node* m_node = nullptr;
    int m_zOrder = 0;
};

}  // namespace Korvo
