#pragma once
// An input event as seen by the listeners (not the game's event bus).
// Main thread only.

namespace ve {

class Node;

class Event {
public:
    enum class Type { TOUCH, KEYBOARD };

    explicit Event(Type type) : _type(type) {}
    Type getType() const { return _type; }
    /** No later listener receives this event. */
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    /** The node of the scene-graph listener being called, or null. */
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

}  // namespace ve
