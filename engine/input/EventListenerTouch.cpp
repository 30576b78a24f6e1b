/*
 * Creates one-by-one touch listeners that the caller must retain to keep.
 */
#include "engine/input/EventListenerTouch.h"

namespace ve {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

}  // namespace ve
