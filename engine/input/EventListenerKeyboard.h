#pragma once
// A listener of key presses and releases. Main thread only.

#include <functional>

#include "engine/input/EventListener.h"

namespace ve {

class Event;

/** Key codes. BACK (6) is the device's back key; the desktop's Escape and
 *  Backspace map to it. */
enum class KeyCode : int {
    NONE = 0,
    BACK = 6,
    ESCAPE = BACK,
    MENU = 15,
    TAB = 8,
    ENTER = 35,
    SPACE = 59,
    LEFT_ARROW = 26,
    RIGHT_ARROW = 27,
    UP_ARROW = 28,
    DOWN_ARROW = 29,
};

class EventListenerKeyboard : public EventListener {
public:
    /** A new listener, autoreleased. */
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

protected:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace ve
