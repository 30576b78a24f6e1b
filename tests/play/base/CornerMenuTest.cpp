// The corner menu's work on its own, over a group list of its own: main items
// in a row from the anchor, sub-items beside and below their main item, one
// group open at a time, and indexes or items that are not there change nothing.
#include <gtest/gtest.h>

#include <vector>

#include "play/base/CCornerMenu.h"
#include "tests/play/base/PlaySceneFixture.h"
#include "ui/CMenuItemFrame.h"

namespace {

using play_scene_test::PlaySceneTest;

class CornerMenu : public PlaySceneTest {
protected:
    // An item of the scene's pictures, held by the scene so it lives as long as the test.
    CMenuItemFrame* Item(const char* name)
    {
        CMenuItemFrame* item = CMenuItemFrame::Create(name, [](ve::Ref*) {});
        if (item != nullptr) scene->addChild(item);
        return item;
    }
    void SetUp() override
    {
        PlaySceneTest::SetUp();
        scene = Show();
        ASSERT_NE(scene, nullptr);
    }
    ve::Node* scene = nullptr;
};

TEST_F(CornerMenu, MainItemsInARowAndSubItemsBesideAndBelowThem)
{
    std::vector<CCornerMenu::ItemGroup> groups;
    CCornerMenu menu(groups, 30, 610, 60);
    CMenuItemFrame* a = Item("option");
    CMenuItemFrame* b = Item("option");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(menu.GetMenuItemPos(a), 0);
    EXPECT_EQ(menu.GetMenuItemPos(b), 1);
    EXPECT_EQ(menu.GetMenuItemPos(a), 0) << "a main item keeps its group";
    ASSERT_EQ(groups.size(), 2u);
    // Landscape: down the left side from the anchor.
    EXPECT_EQ(a->getPosition(), ve::Vec2(30, 610));
    EXPECT_EQ(b->getPosition(), ve::Vec2(30, 550));

    CMenuItemFrame* s1 = Item("pause");
    CMenuItemFrame* s2 = Item("pause");
    ASSERT_TRUE(s1 && s2);
    menu.AddSubMenuItem(1, s1);
    menu.AddSubMenuItem(1, s2);
    EXPECT_EQ(s1->getPosition(), ve::Vec2(98, 540));
    EXPECT_EQ(s2->getPosition(), ve::Vec2(172, 540));
    EXPECT_FALSE(s1->isVisible()) << "a closed group's sub-items are hidden";

    menu.AddSubMenuItem(2, Item("pause"));
    menu.AddSubMenuItem(-1, Item("pause"));
    menu.AddSubMenuItem(0, nullptr);
    EXPECT_EQ(groups[0].subs.size(), 0u) << "no group 2 or -1, no null sub-item";
    EXPECT_EQ(groups[1].subs.size(), 2u);
}

TEST_F(CornerMenu, OneGroupOpenAtATimeAndOutOfRangeIndexesChangeNothing)
{
    std::vector<CCornerMenu::ItemGroup> groups;
    CCornerMenu menu(groups, 30, 610, 60);
    for (int g = 0; g < 3; ++g) {
        menu.GetMenuItemPos(Item("option"));
        menu.AddSubMenuItem(g, Item("pause"));
    }
    menu.SwitchSubMenuItem(1);
    EXPECT_TRUE(groups[1].shown);
    EXPECT_TRUE(groups[1].subs[0]->isVisible());
    menu.SwitchSubMenuItem(2);
    EXPECT_FALSE(groups[1].shown) << "opening another group closes the open one";
    EXPECT_FALSE(groups[1].subs[0]->isVisible());
    EXPECT_TRUE(groups[2].shown);
    menu.SwitchSubMenuItem(2);
    EXPECT_FALSE(groups[2].shown) << "the same group again closes it";

    menu.ShowSubMenuItem(0, true);
    menu.SwitchSubMenuItem(3);
    menu.ShowSubMenuItem(-1, false);
    EXPECT_TRUE(groups[0].shown) << "indexes outside the list leave every group as it is";

    menu.ShowAllSubMenuItems(true);
    for (const auto& g : groups) EXPECT_TRUE(g.shown && g.subs[0]->isVisible());
    menu.ShowMainItems(false);
    for (const auto& g : groups) EXPECT_FALSE(g.main->isVisible());
    EXPECT_TRUE(groups[0].subs[0]->isVisible()) << "hiding the main items leaves the sub-items";
    menu.HideAll();
    for (const auto& g : groups) EXPECT_FALSE(g.shown || g.subs[0]->isVisible() || g.main->isVisible());
}

}  // namespace
