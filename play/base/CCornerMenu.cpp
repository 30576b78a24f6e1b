/*
 * Places the main items of a corner menu in a line and opens and closes the sub-items that belong
 * to each. A group is known by its index in m_groups, which GetMenuItemPos hands out, so a main
 * item must be registered there before sub-items are added to it. ShowGroup changes the shown flag
 * and the visibility of the sub-items together, and the other methods rely on the two agreeing.
 */
#include "play/base/CCornerMenu.h"

#include "framework/files/Help.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/Globaldef.h"
#include "ui/CMenuItemFrame.h"

namespace {

constexpr float kMainItemScale = 0.45f;
constexpr float kSubItemScale = 0.6f;

float ScaleX() { return CEnviroment::Instance()->GetScaleX(); }
float ScaleY() { return CEnviroment::Instance()->GetScaleY(); }

void ShowGroup(CPlaySceneBase::ItemGroup& group, bool show)
{
    group.shown = show;
    for (CMenuItemFrame* sub : group.subs) sub->setVisible(show);
}

}  // namespace

// Finds the item's group or, for an item not seen before, appends one and places the item. Asking
// again returns the same index without moving anything. A null item also takes up a group, and
// later null calls find that same one.
int CCornerMenu::GetMenuItemPos(CMenuItemFrame* item)
{
    for (size_t i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].main == item) return static_cast<int>(i);
    const int i = static_cast<int>(m_groups.size());
    ItemGroup group;
    group.main = item;
    m_groups.push_back(group);
    if (item != nullptr) {
        // Landscape stacks the items downwards, portrait runs them to the right. With m_spacing 80
        // and a scale of 1, the third item (i = 2) is 160 from the first.
        if (Globaldef::IsLandscape())
            item->setPosition(ve::Vec2(static_cast<float>(m_menuX),
                                       static_cast<float>(m_menuY) - static_cast<float>(m_spacing * i) * ScaleY()));
        else
            item->setPosition(ve::Vec2(static_cast<float>(m_menuX) + static_cast<float>(m_spacing * i) * ScaleX(),
                                       static_cast<float>(m_menuY)));
        item->setScale(kMainItemScale);
        Help::FixRatio(item);
    }
    return i;
}

void CCornerMenu::AddSubMenuItem(int group, CMenuItemFrame* sub)
{
    if (group < 0 || group >= static_cast<int>(m_groups.size()) || sub == nullptr) return;
    ItemGroup& g = m_groups[static_cast<size_t>(group)];
    // The number of sub-items already there gives the next place. In landscape, with the main item
    // at (50, 600), the first goes to (118, 590) and the second to (192, 590). The position is
    // read now, so moving the main item later does not carry them along.
    const float k = static_cast<float>(g.subs.size());
    const ve::Vec2 p =
        g.main != nullptr ? g.main->getPosition() : ve::Vec2(static_cast<float>(m_menuX), static_cast<float>(m_menuY));
    if (Globaldef::IsLandscape())
        sub->setPosition(ve::Vec2(p.x + 60 + 8 + 74 * k, p.y - 10));
    else
        sub->setPosition(ve::Vec2(p.x + 8 + 74 * k, p.y - 70));
    sub->setScale(kSubItemScale);
    // A sub-item added to an open group shows at once.
    sub->setVisible(g.shown);
    Help::FixRatio(sub);
    g.subs.push_back(sub);
}

void CCornerMenu::SwitchSubMenuItem(int group)
{
    if (group < 0 || group >= static_cast<int>(m_groups.size())) return;
    // Toggles the chosen group and closes the others, so at most one is open afterwards.
    for (size_t i = 0; i < m_groups.size(); ++i) {
        ItemGroup& g = m_groups[i];
        if (static_cast<int>(i) == group)
            ShowGroup(g, !g.shown);
        else if (g.shown)
            ShowGroup(g, false);
    }
}

// Unlike SwitchSubMenuItem, this leaves the other groups as they are, so several can be open
// together.
void CCornerMenu::ShowSubMenuItem(int group, bool show)
{
    if (group < 0 || group >= static_cast<int>(m_groups.size())) return;
    ItemGroup& g = m_groups[static_cast<size_t>(group)];
    if (g.shown != show) ShowGroup(g, show);
}

void CCornerMenu::ShowAllSubMenuItems(bool show)
{
    for (size_t i = 0; i < m_groups.size(); ++i) ShowSubMenuItem(static_cast<int>(i), show);
}

// Sub-items and shown flags are left alone: an open group keeps its sub-items visible while its
// main item is hidden.
void CCornerMenu::ShowMainItems(bool show)
{
    for (ItemGroup& g : m_groups)
        if (g.main != nullptr) g.main->setVisible(show);
}

// Clears the shown flags too, so a later ShowMainItems(true) brings the main items back with each
// group closed.
void CCornerMenu::HideAll()
{
    for (ItemGroup& g : m_groups) {
        if (g.main != nullptr) g.main->setVisible(false);
        ShowGroup(g, false);
    }
}
