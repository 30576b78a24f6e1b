/*
 * Creates keyboard listeners that the caller must retain to keep.
 */
#include "engine/input/EventListenerKeyboard.h"

namespace ve {

EventListenerKeyboard* EventListenerKeyboard::create()
{
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

}  // namespace ve
