// The trash screen: the removed server packages, put back one by one.
#include <gtest/gtest.h>

#include "data/PackageData.h"
#include "screens/CFilterMenuItem.h"
#include "screens/CShopNode.h"
#include "screens/CShopScene.h"
#include "screens/CTrashNode.h"
#include "screens/CTrashScene.h"
#include "shell/CSceneMgr.h"
#include "tests/screens/ShopTestSupport.h"
#include "ui/CMenuItemFrame.h"
#include "ui/CTTFLabel.h"

using shop_test::ServerEntry;
using shop_test::ShopFixture;

class shop_Trash : public ShopFixture {
protected:
    // The base set-up resets the catalogues, so it has to run before the entries are added. Each
    // entry goes into the server list and the trash alike, so that one put back can show up in the
    // shop.
    void SetUp() override
    {
        ShopFixture::SetUp();
        for (const char* name : {"Birds", "Cities", "Flower_Fields"}) {
            // The comparison gives Birds an hd flag of 1 and the other two 0.
            CRemotePackageData::Instance().Add(ServerEntry(name, 1, 10, name[0] == 'B'));
            CTrashPackageData::Instance()->Add(ServerEntry(name, 1, 10, name[0] == 'B'));
        }
        // Brings the trash file in line with memory, since a test later reads the file through an
        // object of its own.
        CTrashPackageData::Instance()->Save();
    }
    CTrashScene* OpenTrash()
    {
        auto* trash = static_cast<CTrashScene*>(CTrashScene::Create(&callback, 0));
        Show(trash);
        return trash;
    }
};

TEST_F(shop_Trash, PuttingBackTheSecondMovesTheThirdIntoItsSlot)
{
    // The layout has to be chosen before the scene is built. In portrait the 640 units are split
    // into three columns of 213.33, with centres at 106.67, 320 and 533.33.
    SetLandscape(false);
    CTrashScene* trash = OpenTrash();
    ASSERT_EQ(trash->GetNodes().size(), 3u);
    EXPECT_NEAR(trash->GetNodes()[1]->getPosition().x, 320.0f, 0.01f);
    EXPECT_NEAR(trash->GetNodes()[2]->getPosition().x, 533.333f, 0.01f);
    EXPECT_FLOAT_EQ(trash->GetNodes()[2]->getPosition().y, 735.0f);
    Screenshot("trash");

    CTrashNode* cities = trash->GetNodes()[1];
    cities->GetPutBackItem()->activate();
    EXPECT_FALSE(cities->isVisible());
    // Checked without running a frame: putting back removes the node and moves Flower_Fields from
    // 533.33 to 320 within the call.
    ASSERT_EQ(trash->GetNodes().size(), 2u);
    EXPECT_EQ(trash->GetNodes()[1]->GetPackage().name, "Flower_Fields");
    EXPECT_NEAR(trash->GetNodes()[1]->getPosition().x, 320.0f, 0.01f);
    EXPECT_TRUE(SentCommand(Event("Trash", "pushback", "Cities")));
    CTrashPackageData saved;
    EXPECT_FALSE(saved.IsIn("Cities")) << "the trash file no longer holds it";
    EXPECT_TRUE(saved.IsIn("Birds"));

    // The recording callback only notes the wish to go to the shop, so the test opens that screen
    // itself.
    trash->OnClose();
    EXPECT_EQ(callback.lastId, CSceneMgr::kShop);

    auto* shop = static_cast<CShopScene*>(CShopScene::Create(&callback, 0));
    Show(shop);
    // Birds and Flower_Fields are still in the trash, which leaves one shop node and a trash label
    // of 2.
    ASSERT_EQ(shop->GetNodes().size(), 1u);
    EXPECT_EQ(shop->GetNodes()[0]->GetPackage().name, "Cities") << "listed in the shop again";
    EXPECT_EQ(shop->GetTrashItem()->GetLabel()->getString(), "2");
}

TEST_F(shop_Trash, AnEmptyTrashShowsAnEmptyGridThatDoesNotScroll)
{
    CTrashPackageData::Instance()->Reset();
    CTrashPackageData::Instance()->Save();
    CTrashPackageData::Instance()->Load();
    CTrashScene* trash = OpenTrash();
    EXPECT_TRUE(trash->GetNodes().empty());
    // The touch is accepted and moves 400 units up, but the layer must stay at 0.
    EXPECT_TRUE(Drag(trash, ve::Vec2(400, 100), ve::Vec2(400, 500)));
    EXPECT_FLOAT_EQ(trash->GetGridLayer()->getPosition().y, 0.0f);
}

TEST_F(shop_Trash, ALandscapeRowMayBeDraggedUpToTheBound)
{
    CTrashPackageData::Instance()->Add(ServerEntry("Extra", 1, 4));  // its info picture is missing
    CTrashPackageData::Instance()->Add(ServerEntry("Countryside", 1, 14, 1));
    CTrashScene* trash = OpenTrash();
    ASSERT_EQ(trash->GetNodes().size(), 4u) << "an entry without picture gets no node; the grid closes up";
    EXPECT_EQ(trash->GetNodes()[3]->GetPackage().name, "Countryside");
    // Fourth slot of the row: 120 + 3 * 240 = 840. Extra, added before Countryside, leaves no gap.
    EXPECT_EQ(trash->GetNodes()[3]->getPosition(), ve::Vec2(840, 415));
    // The drag asks for 900 units but is held at 330, because the row at y = 415 may rise to 745.
    EXPECT_TRUE(Drag(trash, ve::Vec2(400, 100), ve::Vec2(400, 1000)));
    EXPECT_FLOAT_EQ(trash->GetGridLayer()->getPosition().y, 330.0f) << "the one row may go up to y = 745";
    // Moving down by 500 from 330 would give -170, and the lower bound holds it at 0.
    EXPECT_TRUE(Drag(trash, ve::Vec2(400, 500), ve::Vec2(400, 0)));
    EXPECT_FLOAT_EQ(trash->GetGridLayer()->getPosition().y, 0.0f);
}
