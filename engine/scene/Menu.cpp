/*
 * Routes one touch at a time to the items among a node's children, and lines those children up.
 * While tracking_ is set a claimed touch is in progress, and selectedItem_ is the item it has
 * selected, or null while the finger is off the items. Began and moved change the selection
 * through setTracked(); onTouchEnded() takes over the reference itself. The listener lives as long
 * as the menu but is registered from onEnter() to onExit().
 */
#include "engine/scene/Menu.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"

namespace ve {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithItem(MenuItem* item) { return createWithArray({item}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    auto* menu = new Menu();
    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    menu->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    for (MenuItem* item : items)
        if (item) menu->addChild(item);
    menu->autorelease();
    return menu;
}

Menu::Menu()
{
    setAnchorPoint(Vec2(0, 0));
    listener_ = EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
}

Menu::~Menu()
{
    stopTracking();
    // The handlers hold a raw pointer to the menu, so the dispatcher has to drop the listener
    // before the menu is gone.
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    listener_->release();
}

void Menu::setEnabled(bool enabled)
{
    // Disabling in mid-touch unselects the item, and the rest of that touch is ignored because
    // tracking_ is now false.
    if (!enabled && tracking_) stopTracking();
    enabled_ = enabled;
}

void Menu::onEnter()
{
    Node::onEnter();
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Menu::onExit()
{
    stopTracking();
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    Node::onExit();
}

MenuItem* Menu::itemForTouch(Touch* touch)
{
    const Vec2 location = touch->getLocation();
    const auto& children = getChildren();
    // Children draw in order, so the last one is on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space accounts for its transform. The edges count as inside,
        // so an item 100 wide accepts x = 0 and x = 100.
        const Vec2 local = item->convertToNodeSpace(location);
        const Size& size = item->getContentSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) return item;
    }
    return nullptr;
}

// The reference held here keeps an item valid if it is removed from the menu while the finger is
// down. The old item is unselected before the new one is selected.
void Menu::setTracked(MenuItem* item)
{
    if (item == selectedItem_) return;
    if (selectedItem_) {
        selectedItem_->unselected();
        selectedItem_->release();
    }
    selectedItem_ = item;
    if (selectedItem_) {
        selectedItem_->retain();
        selectedItem_->selected();
    }
}

void Menu::stopTracking()
{
    setTracked(nullptr);
    tracking_ = false;
}

bool Menu::onTouchBegan(Touch* touch, Event*)
{
    if (tracking_ || !enabled_ || !isRunning()) return false;
    // itemForTouch() checks only the item's own visibility, so a hidden menu or ancestor has to be
    // caught here.
    for (Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    tracking_ = true;
    setTracked(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*)
{
    if (!tracking_) return;
    setTracked(itemForTouch(touch));
}

void Menu::onTouchEnded(Touch* touch, Event*)
{
    if (!tracking_) return;
    // Lifted over an item that is no longer the selected one (it moved under the
    // finger without a move event) counts as lifting off the selection.
    MenuItem* under = itemForTouch(touch);
    // Takes over the reference from setTracked(), released at the end. The fields are cleared
    // before the callback runs, so a callback that disables or removes the menu finds no touch to
    // stop.
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    tracking_ = false;
    if (!item) return;
    item->unselected();
    if (item == under) {
        // The callback may remove (and so release) the menu itself.
        retain();
        item->activate();
        release();
    }
    item->release();
}

void Menu::onTouchCancelled(Touch*, Event*) { stopTracking(); }

void Menu::alignItemsVertically(float padding)
{
    const auto& children = getChildren();
    // Starting at -padding cancels the extra gap the loop adds. Heights 20 and 30 with padding 5
    // total 55, which puts the centres at 17.5 and -12.5. Positions are centres, so this suits
    // children anchored at (0.5, 0.5).
    float height = -padding;
    for (Node* child : children) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2.0f;
    for (Node* child : children) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2.0f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding)
{
    const auto& children = getChildren();
    // Same scheme from the left: widths 40 and 60 with padding 10 total 110, which puts the
    // centres at -35 and 25.
    float width = -padding;
    for (Node* child : children) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2.0f;
    for (Node* child : children) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2.0f, 0);
        x += w + padding;
    }
}

}  // namespace ve
