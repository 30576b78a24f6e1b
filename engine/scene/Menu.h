// A menu: a node that takes the taps for the menu items among its children.
#pragma once

#include <vector>

#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

namespace ve {

class EventListenerTouchOneByOne;
class Touch;
class Event;

// Main thread only.
//
// While running, the menu listens to touches one by one with scene-graph priority
// and swallows the touches it claims. A touch that begins on an enabled, visible
// item (the topmost one where items overlap) is claimed and selects that item;
// moving off unselects it (moving onto another item selects that one); lifting the
// finger over the selected item unselects and then activates it. One touch at a
// time; a disabled menu claims nothing.
//
// The menu's origin is its position (anchor (0, 0), content size 0): items are placed
// relative to it. create() places it at the centre of the visible area.
class Menu : public Node {
public:
    static Menu* create();
    // Null items are skipped.
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);
    Menu();
    ~Menu() override;

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Stacks the children top to bottom (vertically) or left to right (horizontally),
    // centred on the menu's origin, `padding` apart.
    void alignItemsVertically(float padding = 5.0f);
    void alignItemsHorizontally(float padding = 5.0f);

    void onEnter() override;
    void onExit() override;

    // The touch handlers (public so the behaviour can be driven without a window).
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

private:
    MenuItem* itemForTouch(Touch* touch);
    void setTracked(MenuItem* item);
    void stopTracking();

    bool enabled_ = true;
    bool tracking_ = false;
    MenuItem* selectedItem_ = nullptr;                // retained while tracked
    EventListenerTouchOneByOne* listener_ = nullptr;  // retained
};

}  // namespace ve
