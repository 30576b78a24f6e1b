// Korvo::CTouchMgr: the registry of touch targets and their global limit.
#pragma once

#include <cstddef>
#include <vector>

namespace ve {
class Node;
}

namespace Korvo {

class CTouch;
class CTouchTarget;

// Every touch target registers here for its whole life. The registry limits
// how many targets may hold active touches at once (1 at construction, 0 for
// no limit) and finds the target of a node for sub-targets. Main thread only.
class CTouchMgr {
public:
    // The one registry, created on first use.
    static CTouchMgr* Instance();

    CTouchMgr(const CTouchMgr&) = delete;
    CTouchMgr& operator=(const CTouchMgr&) = delete;

    // Appends target; false for null or when it is already registered.
    bool Join(CTouchTarget* target);
    // Removes target.
    void Leave(CTouchTarget* target);
    bool IsRegistered(const CTouchTarget* target) const;

    // Sets how many targets may hold touches at once (0: no limit).
    void SetMaxActiveTargetCount(int count) { m_maxActiveTargets = count; }
    int GetMaxActiveTargetCount() const { return m_maxActiveTargets; }
    // True when the limit is 0 or fewer targets than the limit hold a touch.
    bool CanAcceptTouchInTarget() const;
    // Number of registered targets that hold at least one active touch.
    int CountTargetsWithTouches() const;

    // Gives sub to the target of node or of its nearest ancestor that has
    // one (as CTouchTarget::AddTouch). False for a null node, when no target
    // is found or when sub is already there.
    bool Join(CTouch* sub, ve::Node* node);
    // Removes sub from its target, when that target is registered.
    void Leave(CTouch* sub);

    const std::vector<CTouchTarget*>& GetTargets() const { return m_targets; }

private:
    CTouchMgr() = default;
    ~CTouchMgr() = default;

    std::vector<CTouchTarget*> m_targets;
    int m_maxActiveTargets = 1;
};

}  // namespace Korvo
