// CCornerMenu: the work of the play scenes' corner menu, the row (portrait) or
// column (landscape) of main items that each open a group of sub-items. It
// keeps nothing of its own: it is made over the scene's menu groups and menu
// anchor (CPlaySceneBase's fields, which must outlive it), so the scene's menu
// operations forward here. Hiding the background chooser and the info bar
// stays with the scene. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "play/base/CPlaySceneBase.h"

class CMenuItemFrame;

class CCornerMenu {
public:
    using ItemGroup = CPlaySceneBase::ItemGroup;

    // groups: the scene's menu groups; menuX, menuY, spacing: its menu anchor
    // and the distance between main items (design units).
    CCornerMenu(std::vector<ItemGroup>& groups, int32_t menuX, int32_t menuY, int32_t spacing)
        : m_groups(groups), m_menuX(menuX), m_menuY(menuY), m_spacing(spacing)
    {
    }

    // The group index of a main item; an item not yet a main item becomes the
    // main item of a new group, placed after the others (a null item too, unplaced).
    int GetMenuItemPos(CMenuItemFrame* item);
    // Adds a sub-item beside or below its group's main item, shown when the
    // group is; nothing for an invalid index or a null sub-item.
    void AddSubMenuItem(int group, CMenuItemFrame* sub);
    // Toggles the group and collapses every other shown one (nothing for an
    // invalid index).
    void SwitchSubMenuItem(int group);
    // Shows or collapses one group (nothing for an invalid index) / every group.
    void ShowSubMenuItem(int group, bool show);
    void ShowAllSubMenuItems(bool show);
    // Shows or hides every group's main item (the sub-items keep their state).
    void ShowMainItems(bool show);
    // Hides every main item and every sub-item, all groups collapsed (the win).
    void HideAll();

private:
    std::vector<ItemGroup>& m_groups;
    int32_t m_menuX;
    int32_t m_menuY;
    int32_t m_spacing;
};
