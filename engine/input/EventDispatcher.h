#pragma once
// Delivers touches and keys to the listeners. Main thread only.
//
// Order of touch listeners: fixed priorities below 0 (lowest first), then
// scene-graph listeners (the node drawn last first), then fixed priorities
// 0 and above (lowest first); equal places: the listener added last first.
// A scene-graph listener takes part only while its node is running and
// visible along with all its ancestors. Listeners may be added and removed
// while an event is delivered: a removed listener is not called again, an
// added one takes part from the next event on.

#include <map>
#include <vector>

#include "engine/input/EventListener.h"
#include "engine/input/EventListenerKeyboard.h"

namespace ve {

class EventListener;
class EventListenerTouchOneByOne;
class Node;
class Touch;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /** Adds a listener (retained) ordered by node's drawing order. A listener
     *  can be added once; a null node or listener is ignored. */
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /** Adds a listener (retained) with a fixed priority (not 0: negative runs
     *  before the scene graph; 0 is treated as 1). */
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    /** Removes (and releases) a listener; unknown ones are ignored. A touch it
     *  had claimed is forgotten without a cancel. */
    void removeEventListener(EventListener* listener);
    /** Removes every listener bound to node (not its children). */
    void removeEventListenersForTarget(Node* node);
    /** Removes every listener. */
    void removeAllEventListeners();
    size_t getListenerCount() const { return _listeners.size(); }

    /** Sends cancel to the listener that claimed each active touch, then
     *  forgets all active touches (later moves and ends of them are dropped). */
    void cancelAllTouches();

    // ---- the view feeds these (locations already in design units) ----------
    void dispatchTouchesBegan(const std::vector<Touch*>& touches);
    void dispatchTouchesMoved(const std::vector<Touch*>& touches);
    void dispatchTouchesEnded(const std::vector<Touch*>& touches);
    void dispatchTouchesCancelled(const std::vector<Touch*>& touches);
    void dispatchKey(KeyCode code, bool pressed);

    /** Number of touches claimed by some listener. */
    size_t getClaimedTouchCount() const;

private:
    enum class Phase { MOVED, ENDED, CANCELLED };
    bool isListenerActive(EventListener* listener) const;
    void dispatchClaimed(const std::vector<Touch*>& touches, Phase phase);
    std::vector<EventListener*> sortedListeners(EventListener::Type type);

    std::vector<EventListener*> _listeners;                 // retained, in order of adding
    std::map<Touch*, std::vector<EventListener*>> _claims;  // touch (retained) -> claiming listeners
    unsigned long long _sequence = 0;
};

}  // namespace ve
