/*
 * Tappable items showing swapped images, a label, or one of a cycle of other items. A menu drives
 * them through selected(), unselected() and activate(); the base class keeps the flags and runs
 * the callback, and subclasses extend these hooks to update their children. The content size is
 * copied from a child and is the area the menu tests touches against, so content should change
 * through the setters here to keep the two in step.
 */
#include "engine/scene/MenuItem.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace ve {

// ---- MenuItem ---------------------------------------------------------------

MenuItem* MenuItem::create(const Callback& callback)
{
    auto* item = new MenuItem();
    item->callback_ = callback;
    item->autorelease();
    return item;
}

MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

MenuItem::~MenuItem() = default;

void MenuItem::activate()
{
    if (!enabled_ || !callback_) return;
    // The callback may remove the item from its menu, or replace the callback.
    retain();
    // Running a copy matters because replacing callback_ from inside the call would destroy the
    // function object being executed.
    Callback callback = callback_;
    callback(this);
    release();
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

// The box in the parent's coordinates, without scale or rotation: size 100 x 40 at (200, 100) with
// anchor (0.5, 0.5) starts at (150, 80).
Rect MenuItem::rect() const
{
    const Size& size = getContentSize();
    const Vec2& anchor = getAnchorPoint();
    const Vec2& pos = getPosition();
    return Rect(pos.x - size.width * anchor.x, pos.y - size.height * anchor.y, size.width, size.height);
}

// ---- MenuItemSprite ---------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback)
{
    auto* item = new MenuItemSprite();
    if (!item->initWithNormalSprite(normal, selected, disabled, callback)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback)
{
    return create(normal, selected, nullptr, callback);
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback)
{
    if (!normal) return false;
    callback_ = callback;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is a reference to one of the three image members. The old child may be destroyed by its
// removal, so the slot is overwritten before updateImages() goes through the members.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int z)
{
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(0, 0);
        addChild(image, z);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(normal_, image, 0);
    // Only the normal image sets the size, so the touch area stays the same when a larger or
    // smaller image is shown for another state.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selectedImage_, image, 0); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image, 0); }

// Picks the one image to show and hides the others. The disabled image wins when the item is
// disabled, the selected one needs an enabled item, and a state without its own image falls back
// to the normal one.
void MenuItemSprite::updateImages()
{
    Node* shown = normal_;
    if (!enabled_ && disabled_)
        shown = disabled_;
    else if (enabled_ && selected_ && selectedImage_)
        shown = selectedImage_;
    for (Node* image : {normal_, selectedImage_, disabled_})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected()
{
    // The base call comes first because updateImages() reads the flag it sets.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImages();
}

// ---- MenuItemImage ----------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const Callback& callback)
{
    Sprite* normal = normalFile.empty() ? nullptr : Sprite::create(normalFile);
    if (!normal) return nullptr;
    // The selected and disabled images are optional; a null one is simply never the one shown.
    Sprite* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    Sprite* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    auto* item = new MenuItemImage();
    item->initWithNormalSprite(normal, selected, disabled, callback);
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const Callback& callback)
{
    return create(normalFile, selectedFile, "", callback);
}

// ---- MenuItemLabel ----------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label, const Callback& callback)
{
    if (!label) return nullptr;
    auto* item = new MenuItemLabel();
    item->callback_ = callback;
    item->setLabel(label);
    item->autorelease();
    return item;
}

void MenuItemLabel::setLabel(Node* label)
{
    if (label == label_) return;
    if (label_) removeChild(label_, true);
    label_ = label;
    if (label_) {
        label_->setAnchorPoint(Vec2(0, 0));
        label_->setPosition(0, 0);
        addChild(label_);
        // The colour is saved before the disabled colour goes on; the other way round, enabling
        // the item would restore the disabled colour.
        colorBackup_ = label_->getColor();
        if (!enabled_) label_->setColor(disabledColor_);
        setContentSize(label_->getContentSize());
    }
}

void MenuItemLabel::setString(const std::string& text)
{
    // Does nothing when the child is not a Label. Otherwise the size is copied again, because new
    // text usually changes it and the touch area must follow.
    if (auto* label = dynamic_cast<Label*>(label_)) {
        label->setString(text);
        setContentSize(label->getContentSize());
    }
}

void MenuItemLabel::setDisabledColor(const Color3B& color)
{
    disabledColor_ = color;
    // colorBackup_ is left alone, so enabling the item still brings back the original colour.
    if (!enabled_ && label_) label_->setColor(color);
}

void MenuItemLabel::setEnabled(bool enabled)
{
    // Acts only on a real change: disabling twice would otherwise save the disabled colour as the
    // one to restore.
    if (enabled != enabled_ && label_) {
        if (enabled) {
            label_->setColor(colorBackup_);
        } else {
            colorBackup_ = label_->getColor();
            label_->setColor(disabledColor_);
        }
    }
    // Comes last because the comparison above needs the old value of enabled_.
    MenuItem::setEnabled(enabled);
}

// ---- MenuItemToggle ---------------------------------------------------------

MenuItemToggle* MenuItemToggle::createWithCallback(const Callback& callback, const std::vector<MenuItem*>& items)
{
    auto* toggle = new MenuItemToggle();
    toggle->callback_ = callback;
    for (MenuItem* item : items) toggle->addSubItem(item);
    toggle->autorelease();
    return toggle;
}

MenuItemToggle* MenuItemToggle::create(MenuItem* item)
{
    auto* toggle = new MenuItemToggle();
    toggle->addSubItem(item);
    toggle->autorelease();
    return toggle;
}

MenuItemToggle::~MenuItemToggle()
{
    // Balances the retain in addSubItem().
    for (MenuItem* item : subItems_) item->release();
}

void MenuItemToggle::addSubItem(MenuItem* item)
{
    if (!item) return;
    // Only the shown sub-item is a child of the toggle, so this reference is what keeps the others
    // alive.
    item->retain();
    // Brings the new sub-item in line with the toggle, which otherwise passes its state on only
    // when setEnabled() is called.
    item->setEnabled(enabled_);
    subItems_.push_back(item);
    // A negative index means nothing is shown yet, so the first item added becomes the visible
    // one.
    if (selectedIndex_ < 0) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const
{
    return selectedIndex_ >= 0 ? subItems_[static_cast<size_t>(selectedIndex_)] : nullptr;
}

// An index that is out of range or already current is ignored, so the lookup in getSelectedItem()
// stays within the list.
void MenuItemToggle::setSelectedIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(subItems_.size()) || index == selectedIndex_) return;
    // Removed without cleanup because the item stays in subItems_ and may be shown again.
    if (MenuItem* old = getSelectedItem()) old->removeFromParentAndCleanup(false);
    selectedIndex_ = index;
    MenuItem* item = getSelectedItem();
    addChild(item);
    const Size size = item->getContentSize();
    setContentSize(size);
    // The centre of the toggle, which makes an item with anchor (0.5, 0.5) fill it exactly.
    item->setPosition(size.width / 2, size.height / 2);
}

void MenuItemToggle::activate()
{
    if (!enabled_) return;
    // Advances before the callback, which therefore sees the new choice. Three items go 0, 1, 2,
    // 0; a single item computes 0 again and stays.
    if (!subItems_.empty()) setSelectedIndex((selectedIndex_ + 1) % static_cast<int>(subItems_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    // Passed on so that the visible sub-item shows its own selected look; the hidden ones are not
    // touched.
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are updated too, so whichever is shown next already has the right state.
    for (MenuItem* item : subItems_) item->setEnabled(enabled);
}

}  // namespace ve
