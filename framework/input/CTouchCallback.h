// Korvo::CTouchCallback: the touch-handler interface under every touch target.
#pragma once

#include <functional>

namespace ve {
class Event;
class Touch;
}  // namespace ve

namespace Korvo {

// Four handlers, each either a function object (RegTouch*) or an override.
// Main thread only: the engine delivers touches there.
class CTouchCallback {
public:
    using BeganFunction = std::function<bool(ve::Touch*, ve::Event*)>;
    using TouchFunction = std::function<void(ve::Touch*, ve::Event*)>;

    CTouchCallback() = default;
    virtual ~CTouchCallback() = default;

    // Calls the began function; false when there is none. True claims the touch.
    virtual bool onTouchBegan(ve::Touch* touch, ve::Event* event) { return m_began ? m_began(touch, event) : false; }
    virtual void onTouchMoved(ve::Touch* touch, ve::Event* event)
    {
        if (m_moved) {
            m_moved(touch, event);
        }
    }
    virtual void onTouchEnded(ve::Touch* touch, ve::Event* event)
    {
        if (m_ended) {
            m_ended(touch, event);
        }
    }
    // The event is null when the cancellation came from the platform (event 7).
    virtual void onTouchCancelled(ve::Touch* touch, ve::Event* event)
    {
        if (m_cancelled) {
            m_cancelled(touch, event);
        }
    }

    void RegTouchBegin(const BeganFunction& fn) { m_began = fn; }
    void RegTouchMove(const TouchFunction& fn) { m_moved = fn; }
    void RegTouchEnd(const TouchFunction& fn) { m_ended = fn; }
    void RegTouchCancel(const TouchFunction& fn) { m_cancelled = fn; }

private:
    BeganFunction m_began;
    TouchFunction m_moved;
    TouchFunction m_ended;
    TouchFunction m_cancelled;
};

}  // namespace Korvo
