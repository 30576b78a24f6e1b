// CMenuBoard: a panel with an optional background picture that receives everything
// added to the board, and one menu whose items the board keeps in insertion order so
// that its owner can reach an item by index. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

namespace ve {
class Menu;
class Sprite;
}  // namespace ve

class CSwitchMenuItem;

class CMenuBoard : public ve::Node {
public:
    // Autoreleased boards without the aspect fix: without / with a background.
    static CMenuBoard* Create();
    static CMenuBoard* Create(const std::string& background);

    // Without background; fixRatio applies the layout scales to the board.
    explicit CMenuBoard(bool fixRatio);
    // With a background picture (an image file, else the frame of the name with
    // ".png"); a missing picture leaves the board without background.
    CMenuBoard(const std::string& background, bool fixRatio);
    ~CMenuBoard() override;

    // Children added without tag go onto the background (whose origin is its
    // lower-left corner) when there is one, else onto the board.
    void addChild(ve::Node* child, int z = 0, int tag = ve::Node::kInvalidTag) override;
    // Named children stay on the board itself.
    void addChild(ve::Node* child, int z, const std::string& name);

    // A picture made like the background, placed on the board; null when missing.
    ve::Sprite* AddSprite(const std::string& name, const ve::Vec2& position);
    // Adds the item to the board's menu (made on the first call, at z 10000) at the
    // position and lists it; returns the item (null adds nothing).
    ve::MenuItem* AddMenuItem(ve::MenuItem* item, const ve::Vec2& position);
    // A CMenuItemFrame / CSwitchMenuItem of that base name, added; null when it has no
    // picture.
    ve::MenuItem* AddMenuItem(const std::string& name, const ve::MenuItem::Callback& callback,
                              const ve::Vec2& position);
    CSwitchMenuItem* AddSwitchMenuItem(const std::string& name, const ve::MenuItem::Callback& callback,
                                       const ve::Vec2& position);

    int GetSize() const { return static_cast<int>(m_items.size()); }
    // The item at the index, or null outside 0 .. GetSize() - 1.
    ve::MenuItem* At(int index);
    const ve::MenuItem* At(int index) const;
    // Removes an item from the menu (with clean-up) and the list; false when it is
    // not there.
    bool RemoveMenuItem(int index);
    bool RemoveMenuItem(ve::MenuItem* item);

    ve::Sprite* GetBackground() const { return m_background; }
    ve::Menu* GetMenu() const { return m_menu; }

private:
    static ve::Sprite* MakePicture(const std::string& name);

    ve::Sprite* m_background = nullptr;  // a child of the board
    ve::Menu* m_menu = nullptr;          // a child of the board or the background
    std::vector<ve::MenuItem*> m_items;  // owned by the menu
};
