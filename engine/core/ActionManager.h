#pragma once
// Runs the actions of nodes. Stepped once a frame by the scheduler (system
// priority, before every other update). Main thread only.
//
// The manager retains each action while it runs, and each target while it
// steps that target's actions, so an action may remove its own node from the
// scene (or stop any action) safely. A node stops its actions when it is
// cleaned up or destroyed.

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace ve {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /** Starts action on target (the action is retained and started at once).
     *  paused: the target's actions are paused. An action may run on one
     *  target at a time. */
    void addAction(Action* action, Node* target, bool paused);
    /** Stops and removes one action / every action of a target / with a tag. */
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    /** Stops and removes every action of every target. */
    void removeAllActions();
    /** The first running action of target with this tag, or null. */
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    /** Steps every running action of every unpaused target by dt; finished
     *  actions are stopped and removed. */
    void update(float dt);

private:
    struct Entry {
        std::vector<Action*> actions;  // retained
        bool paused = false;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void eraseAt(Node* target, Entry& entry, size_t index);
    void dropEntryIfEmpty(Node* target);

    std::unordered_map<const Node*, Entry> _entries;
    std::vector<Node*> _targets;  // in the order targets got their first action
};

}  // namespace ve
