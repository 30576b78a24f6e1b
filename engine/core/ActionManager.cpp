/*
 * Keeps a list of running actions and a paused flag for each target node, and steps those lists
 * once per update. The map gives lookup by node, while _targets keeps the stepping order, so both
 * must change together. Stepping or stopping an action can call back into the manager, so entries
 * are looked up again after such calls and actions leave their list before they are stopped.
 */
#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"

namespace ve {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Entry* ActionManager::find(const Node* target)
{
    auto it = _entries.find(target);
    return it == _entries.end() ? nullptr : &it->second;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const
{
    auto it = _entries.find(target);
    return it == _entries.end() ? nullptr : &it->second;
}

// A paused entry stays even with no actions left, so that the pause still holds for actions added
// later.
void ActionManager::dropEntryIfEmpty(Node* target)
{
    auto it = _entries.find(target);
    if (it == _entries.end() || !it->second.actions.empty() || it->second.paused) return;
    _entries.erase(it);
    _targets.erase(std::remove(_targets.begin(), _targets.end(), target), _targets.end());
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        entry = &_entries[target];
        // The flag counts only for a new entry; a target already known keeps its current paused
        // state.
        entry->paused = paused;
        _targets.push_back(target);
    }
    // Adding an action twice is ignored: no second retain and no restart.
    if (std::find(entry->actions.begin(), entry->actions.end(), action) != entry->actions.end()) return;
    action->retain();
    entry->actions.push_back(action);
    // Started last, once the action is retained and listed, so code run by the start already finds
    // it here.
    action->startWithTarget(target);
}

// Unlinks the action before stopping it, so a lookup made from stop() no longer finds it. Callers
// must not use their entry pointer afterwards.
void ActionManager::eraseAt(Node* target, Entry& entry, size_t index)
{
    Action* action = entry.actions[index];
    entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    dropEntryIfEmpty(target);  // may invalidate entry
    action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    // The original target is used because stop() clears the current one.
    Node* target = action->getOriginalTarget();
    Entry* entry = find(target);
    if (!entry) return;
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it == entry->actions.end()) return;
    eraseAt(target, *entry, static_cast<size_t>(it - entry->actions.begin()));
}

// Drops the whole entry, and with it the paused state, which single removals keep.
void ActionManager::removeAllActionsFromTarget(Node* target)
{
    auto it = _entries.find(target);
    if (it == _entries.end()) return;
    std::vector<Action*> actions;
    actions.swap(it->second.actions);
    _entries.erase(it);
    _targets.erase(std::remove(_targets.begin(), _targets.end(), target), _targets.end());
    for (Action* a : actions) {
        a->stop();
        a->release();
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Entry* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i]->getTag() == tag) {
            eraseAt(target, *entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    while (true) {
        // Looked up afresh on each pass, since eraseAt may have dropped the entry or stop() may
        // have changed the list.
        Entry* entry = find(target);
        if (!entry) return;
        size_t i = 0;
        while (i < entry->actions.size() && entry->actions[i]->getTag() != tag) ++i;
        if (i == entry->actions.size()) return;
        eraseAt(target, *entry, i);
    }
}

void ActionManager::removeAllActions()
{
    // A copy, because each removal edits _targets.
    std::vector<Node*> targets = _targets;
    for (Node* t : targets) removeAllActionsFromTarget(t);
    _entries.clear();
    _targets.clear();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const Entry* entry = find(target);
    if (!entry) return nullptr;
    for (Action* a : entry->actions)
        if (a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const Entry* entry = find(target);
    return entry ? entry->actions.size() : 0;
}

// Creates an entry even for a target without actions, so the pause is remembered for the first one
// added.
void ActionManager::pauseTarget(Node* target)
{
    if (!target) return;
    Entry* entry = find(target);
    if (!entry) {
        entry = &_entries[target];
        _targets.push_back(target);
    }
    entry->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    Entry* entry = find(target);
    if (!entry) return;
    entry->paused = false;
    dropEntryIfEmpty(target);
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const Entry* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt)
{
    // Actions may stop actions, remove nodes or start new actions while stepping:
    // walk snapshots, keep what is walked alive, and re-check membership each time.
    std::vector<Node*> targets = _targets;
    bool stepped = false;
    for (Node* target : targets) {
        // The snapshot pointer serves only as a key until an entry is found; the node is retained
        // only after that.
        Entry* entry = find(target);
        if (!entry || entry->paused || entry->actions.empty()) continue;
        target->retain();
        std::vector<Action*> actions = entry->actions;
        for (Action* a : actions) a->retain();
        for (Action* a : actions) {
            entry = find(target);
            // A step may have paused the target or removed its entry; the remaining actions are
            // then left alone. Actions added during the loop are not in the snapshot and get their
            // first step in the next update.
            if (!entry || entry->paused) break;
            if (std::find(entry->actions.begin(), entry->actions.end(), a) == entry->actions.end()) continue;
            a->step(dt);
            // What a hidden node does is not seen (until it is shown, which marks).
            stepped = stepped || (target->isRunning() && target->isVisibleInTree());
            entry = find(target);
            if (!entry) break;
            auto it = std::find(entry->actions.begin(), entry->actions.end(), a);
            // An action that left the list during its own step has already been stopped, so only a
            // listed one is ended here.
            if (it != entry->actions.end() && a->isDone())
                eraseAt(target, *entry, static_cast<size_t>(it - entry->actions.begin()));
        }
        for (Action* a : actions) a->release();
        target->release();
    }
    // A running action changes what is seen, or is about to: its frames are drawn.
    if (stepped) Director::getInstance()->markFrameChanged();
}

}  // namespace ve
