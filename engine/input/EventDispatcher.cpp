/*
 * Keeps a retained list of listeners and routes touches and keys through them. A new touch is
 * offered to the active listeners in sorted order; those that return true are stored in _claims,
 * and the touch's later moves, end or cancel go only to them. Callbacks may add or remove
 * listeners or cancel touches, so the loops walk a retained snapshot and check the live state
 * again before a call. The list and each claim entry hold their own reference, and whichever path
 * drops an entry also releases it.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace ve {

namespace {

/** Listeners retained for one delivery. */
struct Snapshot {
    // Retains each listener so that a callback removing one cannot delete it while the loop still
    // holds its pointer.
    explicit Snapshot(std::vector<EventListener*> l) : list(std::move(l))
    {
        for (auto* x : list) x->retain();
    }
    ~Snapshot()
    {
        for (auto* x : list) x->release();
    }
    std::vector<EventListener*> list;
};

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// The node is stored without a retain, so its listeners must be removed before it is destroyed:
// isListenerActive calls into it.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!listener || !node || listener->_registered) return;
    listener->retain();
    listener->_registered = true;
    listener->_node = node;
    listener->_fixedPriority = 0;
    listener->_sequence = ++_sequence;
    _listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority)
{
    if (!listener || listener->_registered) return;
    listener->retain();
    listener->_registered = true;
    listener->_node = nullptr;
    // Zero becomes 1, so a listener without a node falls clearly before or after the scene graph.
    listener->_fixedPriority = priority == 0 ? 1 : priority;
    listener->_sequence = ++_sequence;
    _listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end()) return;
    _listeners.erase(it);
    // A touch whose last claimant goes loses its entry, and with it the reference that entry held.
    for (auto c = _claims.begin(); c != _claims.end();) {
        auto& v = c->second;
        v.erase(std::remove(v.begin(), v.end(), listener), v.end());
        if (v.empty()) {
            Touch* t = c->first;
            c = _claims.erase(c);
            t->release();
        } else {
            ++c;
        }
    }
    listener->_registered = false;
    listener->_node = nullptr;
    // Comes last, since it may delete the listener.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node)
{
    if (!node) return;
    // Collected first, because removeEventListener erases from _listeners and would invalidate a
    // running loop over it.
    std::vector<EventListener*> matching;
    for (auto* l : _listeners)
        if (l->_node == node) matching.push_back(l);
    for (auto* l : matching) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners()
{
    std::vector<EventListener*> all = _listeners;
    for (auto* l : all) removeEventListener(l);
    for (auto& c : _claims) c.first->release();
    _claims.clear();
}

// Asked just before each call rather than while sorting, so a callback that disables a later
// listener takes effect within the same event. Claimed touches bypass this check.
bool EventDispatcher::isListenerActive(EventListener* l) const
{
    if (!l->_registered || !l->_enabled) return false;
    if (Node* n = l->_node) return n->isRunning() && n->isVisibleInTree();
    return true;
}

// Fixed priorities -2, 3 and -1 with nodes of global order 5 and 9 come out as -2, -1, 9, 5, 3.
// The sequence number is unique per adding, so no two listeners compare equal.
std::vector<EventListener*> EventDispatcher::sortedListeners(EventListener::Type type)
{
    std::vector<EventListener*> before, graph, after;
    for (auto* l : _listeners) {
        if (l->getType() != type) continue;
        if (l->_node)
            graph.push_back(l);
        else if (l->_fixedPriority < 0)
            before.push_back(l);
        else
            after.push_back(l);
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->_fixedPriority != b->_fixedPriority) return a->_fixedPriority < b->_fixedPriority;
        return a->_sequence > b->_sequence;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);
    if (!graph.empty()) {
        Director::getInstance()->updateGlobalOrder();
        std::sort(graph.begin(), graph.end(), [](const EventListener* a, const EventListener* b) {
            uint32_t oa = a->_node->getGlobalOrder(), ob = b->_node->getGlobalOrder();
            if (oa != ob) return oa > ob;
            return a->_sequence > b->_sequence;
        });
    }
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void EventDispatcher::dispatchTouchesBegan(const std::vector<Touch*>& touches)
{
    for (Touch* touch : touches) {
        // A touch with an entry in _claims has already begun and is not offered again.
        if (!touch || _claims.count(touch)) continue;
        touch->retain();  // a listener may end the touch's owner meanwhile
        Snapshot listeners(sortedListeners(EventListener::Type::TOUCH_ONE_BY_ONE));
        Event event(Event::Type::TOUCH);
        for (EventListener* l : listeners.list) {
            if (!isListenerActive(l)) continue;
            auto* tl = static_cast<EventListenerTouchOneByOne*>(l);
            if (!tl->onTouchBegan) continue;
            event.setCurrentTarget(l->_node);
            // A copy, so the callback may replace or clear onTouchBegan while it runs.
            auto began = tl->onTouchBegan;
            bool claimed = began(touch, &event);
            // A listener that removed itself in the callback gets no claim: its removal has
            // already gone through _claims and would not clear a later entry.
            if (claimed && l->_registered) {
                auto it = _claims.find(touch);
                if (it == _claims.end()) {
                    touch->retain();
                    it = _claims.emplace(touch, std::vector<EventListener*>()).first;
                }
                it->second.push_back(l);
                // Several listeners can claim one touch: if A claims without swallowing and B
                // claims with it, both are stored and the listeners after B are not offered the
                // touch.
                if (tl->isSwallowTouches()) break;
            }
            if (event.isStopped()) break;
        }
        touch->release();
    }
}

void EventDispatcher::dispatchClaimed(const std::vector<Touch*>& touches, Phase phase)
{
    for (Touch* touch : touches) {
        auto it = _claims.find(touch);
        if (it == _claims.end()) continue;
        // Removing the last claimant releases the reference held by _claims, so the touch needs
        // one of its own during the callbacks.
        touch->retain();
        Snapshot listeners(it->second);
        Event event(Event::Type::TOUCH);
        for (EventListener* l : listeners.list) {
            // Looked up anew for each listener, as a callback may have erased the entry or taken a
            // later listener out of it.
            auto cur = _claims.find(touch);
            if (cur == _claims.end()) break;  // cancelled meanwhile
            if (!l->_registered || std::find(cur->second.begin(), cur->second.end(), l) == cur->second.end()) continue;
            auto* tl = static_cast<EventListenerTouchOneByOne*>(l);
            auto fn = phase == Phase::MOVED ? tl->onTouchMoved
                                            : (phase == Phase::ENDED ? tl->onTouchEnded : tl->onTouchCancelled);
            event.setCurrentTarget(l->_node);
            if (fn) fn(touch, &event);
            if (event.isStopped()) break;
        }
        // An end or cancel closes the claim even when a callback stopped the event. The entry is
        // searched for again because a callback may have erased it and released its reference
        // already.
        if (phase != Phase::MOVED) {
            auto cur = _claims.find(touch);
            if (cur != _claims.end()) {
                _claims.erase(cur);
                touch->release();
            }
        }
        touch->release();
    }
}

void EventDispatcher::dispatchTouchesMoved(const std::vector<Touch*>& touches)
{
    dispatchClaimed(touches, Phase::MOVED);
}

void EventDispatcher::dispatchTouchesEnded(const std::vector<Touch*>& touches)
{
    dispatchClaimed(touches, Phase::ENDED);
}

void EventDispatcher::dispatchTouchesCancelled(const std::vector<Touch*>& touches)
{
    dispatchClaimed(touches, Phase::CANCELLED);
}

void EventDispatcher::cancelAllTouches()
{
    std::map<Touch*, std::vector<EventListener*>> claims;
    // Emptied before the callbacks run, so a move or end dispatched from inside one finds no claim
    // and is dropped.
    claims.swap(_claims);
    for (auto& c : claims) {
        Touch* touch = c.first;
        Snapshot listeners(c.second);
        Event event(Event::Type::TOUCH);
        for (EventListener* l : listeners.list) {
            if (!l->_registered) continue;
            auto* tl = static_cast<EventListenerTouchOneByOne*>(l);
            event.setCurrentTarget(l->_node);
            if (tl->onTouchCancelled) {
                auto fn = tl->onTouchCancelled;
                fn(touch, &event);
            }
            if (event.isStopped()) break;
        }
    }
    // The references came along with the swap and are given back once the callbacks are done.
    for (auto& c : claims) c.first->release();
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed)
{
    Snapshot listeners(sortedListeners(EventListener::Type::KEYBOARD));
    Event event(Event::Type::KEYBOARD);
    for (EventListener* l : listeners.list) {
        if (!isListenerActive(l)) continue;
        auto* kl = static_cast<EventListenerKeyboard*>(l);
        auto fn = pressed ? kl->onKeyPressed : kl->onKeyReleased;
        // A listener with no function for this direction is passed over, and the key goes on to
        // the next one.
        if (!fn) continue;
        event.setCurrentTarget(l->_node);
        fn(code, &event);
        if (event.isStopped()) break;
    }
}

size_t EventDispatcher::getClaimedTouchCount() const { return _claims.size(); }

}  // namespace ve
