#pragma once
// Base of the input listeners. Main thread only.

#include "engine/base/Ref.h"

namespace ve {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };

    Type getType() const { return _type; }
    /** A disabled listener receives nothing (claimed touches still end normally). */
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /** Whether the listener is added to a dispatcher. */
    bool isRegistered() const { return _registered; }
    /** The node of a scene-graph listener, or null. */
    Node* getSceneGraphNode() const { return _node; }
    /** The fixed priority (0 for scene-graph listeners). */
    int getFixedPriority() const { return _fixedPriority; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    unsigned long long _sequence = 0;
};

}  // namespace ve
