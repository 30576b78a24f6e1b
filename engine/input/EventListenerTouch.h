#pragma once
// A listener that receives touches one at a time. Main thread only.

#include <functional>

#include "engine/input/EventListener.h"

namespace ve {

class Event;
class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    /** A new listener, autoreleased. */
    static EventListenerTouchOneByOne* create();

    /** Offered each new touch; true claims it (moves, end and cancel then come
     *  here only). An empty function claims nothing. */
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    /** When set, a touch claimed here is not offered to later listeners. */
    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

protected:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

private:
    bool _swallow = false;
};

}  // namespace ve
