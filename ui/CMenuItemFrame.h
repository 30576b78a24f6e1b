// CMenuItemFrame: a button whose normal, selected and disabled pictures are the
// numbered sprite frames of one base name. CSwitchMenuItem: an item whose picture
// follows a state index. CGroupSwitchMeniItems: switch items acting as a radio group.
//
// Frame naming for a base name N: normal "N1.png" (else "N.png"), selected "N2.png",
// disabled "N3.png". A base name that is a picture file name (Help::IsImageFile) is a
// single picture instead, read under its ".cpt" name. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/MenuItem.h"

namespace ve {
class Sprite;
}

class CMenuItemFrame : public ve::MenuItemSprite {
public:
    // An autoreleased button with up to three pictures, or null without a normal one.
    static CMenuItemFrame* Create(const std::string& baseName, const Callback& callback);
    // The same with a centred text in the language's font.
    static CMenuItemFrame* Create(const std::string& baseName, const std::string& text, const Callback& callback);

    // For derived items: Init with at most `stateCount` pictures (and SetText).
    CMenuItemFrame(const std::string& baseName, const Callback& callback, int stateCount);
    CMenuItemFrame(const std::string& baseName, const std::string& text, const Callback& callback, int stateCount);
    ~CMenuItemFrame() override;

    // Finds the pictures and initialises the engine item; false (the item then has no
    // pictures) when there is no normal picture.
    bool Init(const std::string& baseName, const Callback& callback, int stateCount);
    // Shows a text centred on the item, half the item's height high. Nothing when an
    // extra node other than a text label is set, or the font is missing.
    void SetText(const std::string& text);
    // The normal picture (null when there is none).
    ve::Sprite* GetSprite() const { return m_normal; }
    ve::Sprite* GetSelectedSprite() const { return m_selected; }
    ve::Sprite* GetDisabledSprite() const { return m_disabled; }
    // Replaces the extra node (centred on the item); null only removes the old one.
    void SetNode(ve::Node* node);
    ve::Node* GetNode() const { return m_extra; }
    // The item's rectangle in its parent's space (the normal picture's size centred
    // on the item's position).
    ve::Rect GetRect() const;
    // The normal picture plays the numbered frames of the name for ever, each shown
    // for `delay` seconds.
    void SetAnimation(const std::string& frameName, float delay);
    // The normal picture shows the frame of that name; a missing frame changes nothing.
    void SetDisplayFile(const std::string& frameName);
    // Adds a child at a position.
    void AddNode(ve::Node* node, const ve::Vec2& position);
    // Adds a child picture (a picture file under that very name, else the frame of
    // the name with ".png"); null when it cannot be made.
    ve::Sprite* AddSprite(const std::string& name, const ve::Vec2& position);
    // The normal picture fades out and in again, each over `duration`, for ever.
    void Fade(float duration);

protected:
    CMenuItemFrame() = default;

    ve::Rect m_rect;
    ve::Sprite* m_normal = nullptr;  // owned by the engine item
    ve::Sprite* m_selected = nullptr;
    ve::Sprite* m_disabled = nullptr;
    ve::Node* m_extra = nullptr;  // a child
};

class CSwitchMenuItem : public CMenuItemFrame {
public:
    // An autoreleased switch of base name S (never null): state i shows the frame
    // S(i+1).png; state 0 shows "S11.png", else "S1.png". Without any of them the
    // item has no picture.
    static CSwitchMenuItem* Create(const std::string& baseName, const Callback& callback);

    CSwitchMenuItem(const std::string& baseName, const Callback& callback);

    // Shows a state. Nothing for the current state; a state whose frame is missing
    // keeps the picture shown. With lock the item is enabled exactly in state 0.
    void Switch(int index, bool lock);
    int GetIndex() const { return m_index; }
    const std::string& GetBaseName() const { return m_baseName; }

private:
    std::string m_baseName;
    int m_index = 0;
};

// A radio group: the selected switch shows state 1 and is disabled, the others show
// state 0 and are enabled. The group does not retain its items.
class CGroupSwitchMeniItems {
public:
    CGroupSwitchMeniItems() = default;
    virtual ~CGroupSwitchMeniItems() = default;

    // Appends an item (null is ignored); the first one becomes the selection.
    void AddItem(CSwitchMenuItem* item);
    // Selects item s; a negative s, one not below the count, or the current one is
    // ignored.
    void SetCurSel(int selection);
    // The selection, -1 for an empty group.
    int GetCurSel() const { return m_selection; }
    int GetCount() const { return static_cast<int>(m_items.size()); }

private:
    std::vector<CSwitchMenuItem*> m_items;
    int m_selection = -1;
};
