// Menu items: tappable nodes that a Menu selects while a finger is on them and
// activates when it is lifted over them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace ve {

// Main thread only. Anchor point (0.5, 0.5). The callback receives the item.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create(const Callback& callback = nullptr);
    MenuItem();
    ~MenuItem() override;

    void setCallback(const Callback& callback) { callback_ = callback; }

    // Runs the callback when the item is enabled (the item stays alive meanwhile,
    // even when the callback removes it).
    virtual void activate();
    // The finger is on the item / left it (or was lifted).
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    // A disabled item ignores touches and does not activate.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The item's rectangle in its parent's space: position - anchor x content size,
    // of the content size (scale and rotation not applied).
    Rect rect() const;

protected:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item shown by up to three nodes (usually sprites): normal, selected and
// disabled. A missing selected or disabled image shows the normal one instead.
// The content size is the normal image's.
class MenuItemSprite : public MenuItem {
public:
    // Null when `normal` is null.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const Callback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback);

    MenuItemSprite() = default;
    // Sets the images (each added as a child at the item's lower-left corner) and the
    // callback; false when `normal` is null.
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(Node*& slot, Node* image, int z);
    void updateImages();

    Node* normal_ = nullptr;  // children of the item
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

// A sprite item made from picture files (through the texture cache).
class MenuItemImage : public MenuItemSprite {
public:
    // Empty names give no image. Null when the normal picture cannot be loaded.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile = "", const Callback& callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const Callback& callback);
};

// An item that shows a label (or any node); disabled, it shows it greyed.
class MenuItemLabel : public MenuItem {
public:
    // Null when `label` is null.
    static MenuItemLabel* create(Node* label, const Callback& callback = nullptr);

    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    // Sets the text of a Label label (other nodes ignore it); the item takes the
    // label's new size.
    void setString(const std::string& text);
    // The label's colour while disabled (default grey).
    void setDisabledColor(const Color3B& color);
    void setEnabled(bool enabled) override;

private:
    Node* label_ = nullptr;  // child
    Color3B colorBackup_{255, 255, 255};
    Color3B disabledColor_{126, 126, 126};
};

// An item with any number of states, each shown by a sub-item; activating it
// advances to the next state (wrapping) and then runs the callback.
class MenuItemToggle : public MenuItem {
public:
    // Null sub-items are skipped.
    static MenuItemToggle* createWithCallback(const Callback& callback, const std::vector<MenuItem*>& items);
    static MenuItemToggle* create(MenuItem* item = nullptr);
    ~MenuItemToggle() override;

    // Appends a state (retained); the first one added becomes the shown state.
    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return subItems_; }
    // The shown state; -1 without sub-items. Out-of-range indices are ignored.
    int getSelectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<MenuItem*> subItems_;  // retained
    int selectedIndex_ = -1;
};

}  // namespace ve
