// The shop screen: what it lists with which state, the filter, taps, moving an
// entry to the trash, and the list version it marks as seen.
#include <gtest/gtest.h>

#include "data/CGStorageData.h"
#include "data/GData.h"
#include "framework/files/PackageWriter.h"
#include "screens/CFilterMenuItem.h"
#include "screens/CMoreScene.h"
#include "screens/CShopNode.h"
#include "screens/CShopScene.h"
#include "screens/CTrashScene.h"
#include "shell/CSceneMgr.h"
#include "shell/CSceneRegistry.h"
#include "tests/screens/ShopTestSupport.h"
#include "ui/CMenuItemFrame.h"
#include "ui/CMessageBox.h"
#include "ui/CTTFLabel.h"

using shop_test::ServerEntry;
using shop_test::ShopFixture;

namespace {

// Searches the nodes the scene lists at the moment of the call. A node hidden by the filter is
// still found, while one moved to the trash is not, so null means the entry is not listed at all.
CShopNode* NodeOf(CShopScene* shop, const std::string& name)
{
    for (CShopNode* node : shop->GetNodes())
        if (node->GetPackage().name == name) return node;
    return nullptr;
}

}  // namespace

class shop_Scene : public ShopFixture {
protected:
    // The server list: three downloadable packages (their info pictures are assets).
    void ServerList(int version = 0)
    {
        CRemotePackageData& remote = CRemotePackageData::Instance();
        // After the name come the version, the picture count and the hd flag. The order of these
        // calls is the order of the grid slots the tests expect.
        remote.Add(ServerEntry("Birds", 3, 20, 1));
        remote.Add(ServerEntry("Cities", 1, 24, 1));
        remote.Add(ServerEntry("Flower_Fields", 2, 18));
        (void)version;
    }
    // Fill the catalogues before calling this, as the tests do. The director owns the scene once
    // it is shown, so the returned pointer is only borrowed.
    CShopScene* OpenShop()
    {
        auto* shop = static_cast<CShopScene*>(CShopScene::Create(&callback, 0));
        Show(shop);
        return shop;
    }
};

TEST_F(shop_Scene, ListsTheServerEntriesNotInTheTrashWithTheirStates)
{
    ServerList();
    CRemotePackageData::Instance().Add(ServerEntry("Removed", 1, 5));
    // The local version decides the state: 2 against the server's 3 gives Update, 2 against 2
    // gives Downloaded, and Cities, with no local entry, gives Download.
    CLocalPackageData::Instance().Add(ServerEntry("Birds", 2, 20, 1));       // older: Update
    CLocalPackageData::Instance().Add(ServerEntry("Flower_Fields", 2, 18));  // same: Downloaded
    // "Removed" is on the server list as well, so only its place in the trash can keep it out:
    // four server entries less one leave three nodes.
    CTrashPackageData::Instance()->Add(ServerEntry("Removed", 1, 5));
    CShopScene* shop = OpenShop();

    ASSERT_EQ(shop->GetNodes().size(), 3u);
    EXPECT_EQ(NodeOf(shop, "Removed"), nullptr);
    EXPECT_EQ(NodeOf(shop, "Birds")->GetState(), CShopNode::kStateUpdate);
    EXPECT_EQ(NodeOf(shop, "Cities")->GetState(), CShopNode::kStateDownload);
    EXPECT_EQ(NodeOf(shop, "Flower_Fields")->GetState(), CShopNode::kStateDownloaded);
    EXPECT_TRUE(NodeOf(shop, "Flower_Fields")->IsPreviewShown());
    EXPECT_FALSE(NodeOf(shop, "Cities")->IsPreviewShown());
    // Slots of the landscape row lie 240 apart from x = 120, so the first entry stands at 120, the
    // second at 360 and the third at 600.
    EXPECT_EQ(NodeOf(shop, "Birds")->getPosition(), ve::Vec2(120, 415));
    EXPECT_EQ(NodeOf(shop, "Flower_Fields")->getPosition(), ve::Vec2(600, 415));
    EXPECT_EQ(shop->GetTrashItem()->GetLabel()->getString(), "1");
    Screenshot("shop");
}

TEST_F(shop_Scene, TheFilterNarrowsTheGridAndAnEmptyTextClearsIt)
{
    ServerList();
    CShopScene* shop = OpenShop();
    CFilterMenuItem* filter = shop->GetFilterItem();
    ASSERT_NE(filter, nullptr);
    filter->OnFilter();
    ASSERT_TRUE(filter->IsEditing());
    // Tap returns false only when the scene refuses the touch in onTouchBegan, so this checks that
    // the grid takes no touches while the edit box is open.
    EXPECT_FALSE(Tap(shop, ve::Vec2(400, 300))) << "typing does not scroll the grid";
    // Typed in capitals although the name is "Flower_Fields", so the match has to ignore case.
    filter->GetEditBox()->insertText("FLOWER");
    filter->GetEditBox()->finishEditing();
    EXPECT_FALSE(filter->IsEditing());
    EXPECT_EQ(filter->GetFilterLabel()->getString(), "FLOWER");
    // Filtered entries stay in GetNodes and are merely invisible, which is why they can still be
    // looked up here.
    EXPECT_FALSE(NodeOf(shop, "Birds")->isVisible());
    EXPECT_FALSE(NodeOf(shop, "Cities")->isVisible());
    ASSERT_TRUE(NodeOf(shop, "Flower_Fields")->isVisible());
    EXPECT_EQ(NodeOf(shop, "Flower_Fields")->getPosition(), ve::Vec2(120, 415)) << "the shown entry closes up";
    EXPECT_EQ(shop->GetLaidOutCount(), 1);
    Screenshot("shop_filtered");

    // Cities has 24 pictures, the others 20 and 18. Cities does not hold "flower", so its return
    // also shows that a new filter replaces the former one and does not add to it.
    shop->Filter("(24)");
    EXPECT_TRUE(NodeOf(shop, "Cities")->isVisible()) << "the picture count is part of the title";
    EXPECT_EQ(shop->GetLaidOutCount(), 1);

    // Nothing is inserted this time, so the editing ends with an empty text and all three entries
    // go back to their first slots.
    filter->OnFilter();
    filter->GetEditBox()->finishEditing();
    EXPECT_EQ(shop->GetLaidOutCount(), 3);
    EXPECT_EQ(NodeOf(shop, "Flower_Fields")->getPosition(), ve::Vec2(600, 415));
}

TEST_F(shop_Scene, ATapOnADownloadedEntryOpensItsPreview)
{
    ServerList();
    CLocalPackageData::Instance().Add(ServerEntry("Flower_Fields", 2, 18));
    CShopScene* shop = OpenShop();
    const ve::Vec2 cities(360, 415), flowers(600, 415);

    // The touch is accepted, hence true, yet no screen end may be reported: acceptance says
    // nothing about whether the tap opened something.
    EXPECT_TRUE(Tap(shop, cities));
    EXPECT_EQ(callback.ends, 0) << "an entry offering Download has no preview";
    EXPECT_TRUE(Drag(shop, flowers, flowers + ve::Vec2(0, 20)));
    EXPECT_EQ(callback.ends, 0) << "a vertical move of 20 is a scroll";
    // The touch is lifted at x = 900, far from the entry at 600. Only the vertical distance
    // separates a tap from a scroll, and the entry is picked by where the touch began.
    EXPECT_TRUE(Drag(shop, flowers, flowers + ve::Vec2(300, 19)));
    EXPECT_EQ(callback.lastId, CSceneMgr::kPreview)
        << "19 units up and any sideways move is still a tap at the begin point";
    // The chosen package is handed to the preview through the shared CGData, not through the
    // callback's arguments.
    EXPECT_EQ(CGData::Instance().GetPackage().name, "Flower_Fields");
}

TEST_F(shop_Scene, MovingAnEntryToTheTrashClosesTheGridUp)
{
    ServerList();
    CShopScene* shop = OpenShop();
    // Keeps a filter active during the removal without hiding anything, so the grid has to close
    // up while filtered.
    shop->Filter("s");  // Birds, Cities, Flower_Fields all hold an s
    CShopNode* birds = NodeOf(shop, "Birds");
    birds->GetEraseItem()->activate();
    Frames(10);
    Screenshot("shop_trash_question");
    // The box is the newest child of the scene; its first button is "Ok".
    auto* box = dynamic_cast<CInfoMessageBox<MessageBoxFunction>*>(shop->getChildren().back());
    // The cast gives null if the newest child is something else, and the test stops here before
    // the box is used.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLabel() ? box->GetLabel()->getString() : "", "Do you want to move\nBirds(20) to trash?");
    box->OnButton1(nullptr);
    // 45 frames of 1/60 s give the scene 0.75 s to finish the move before the positions are read.
    Frames(45);

    // The node leaves the scene's list but is not destroyed yet, so the pointer taken earlier can
    // still be asked.
    EXPECT_FALSE(birds->isVisible());
    EXPECT_EQ(NodeOf(shop, "Birds"), nullptr);
    EXPECT_EQ(NodeOf(shop, "Cities")->getPosition(), ve::Vec2(120, 415));
    EXPECT_EQ(NodeOf(shop, "Flower_Fields")->getPosition(), ve::Vec2(360, 415));
    EXPECT_TRUE(CTrashPackageData::Instance()->IsIn("Birds"));
    EXPECT_EQ(shop->GetTrashItem()->GetLabel()->getString(), "1");
    EXPECT_TRUE(SentCommand(Event("Trash", "Delete", "Birds")));
    // A separate object instead of the shared instance, so the entry can only come from what was
    // saved to disk.
    CTrashPackageData saved;
    EXPECT_TRUE(saved.IsIn("Birds")) << "the trash file holds it";
}

TEST_F(shop_Scene, CancellingTheTrashQuestionChangesNothing)
{
    ServerList();
    CShopScene* shop = OpenShop();
    NodeOf(shop, "Cities")->GetEraseItem()->activate();
    // No frame is run in between: activating the erase item must add the box to the scene within
    // the same call.
    auto* box = dynamic_cast<CInfoMessageBox<MessageBoxFunction>*>(shop->getChildren().back());
    ASSERT_NE(box, nullptr);
    box->OnButton2(nullptr);
    Frames(45);
    EXPECT_EQ(shop->GetNodes().size(), 3u);
    EXPECT_FALSE(CTrashPackageData::Instance()->IsIn("Cities"));
    // Looks for the word in every command sent, so a trash event with any action or label would
    // fail the test.
    for (const std::string& c : Commands()) EXPECT_EQ(c.find("Trash"), std::string::npos) << c;
}

TEST_F(shop_Scene, OpeningMarksTheServerListVersionSeen)
{
    ServerList();
    const int version = CRemotePackageData::Instance().GetVersion();
    // Starting from -1, the server's version can only get here through the opening of the shop.
    CGStorageData::Instance()->Statistics().SetPackageListVersion(-1);
    OpenShop();
    EXPECT_EQ(CGStorageData::Instance()->Statistics().PackageListVersion(), version);
    // With a stored value 5 ahead, a shop that simply copied the server's version would lower it
    // and fail the check below.
    CGStorageData::Instance()->Statistics().SetPackageListVersion(version + 5);
    OpenShop();
    EXPECT_EQ(CGStorageData::Instance()->Statistics().PackageListVersion(), version + 5) << "never lowered";
}

TEST_F(shop_Scene, ClosingLeadsToThePackageScreen)
{
    // The server list is left empty here, so the screen must also open and close without entries.
    CShopScene* shop = OpenShop();
    shop->onKeyDown(ve::KeyCode::BACK);
    EXPECT_EQ(callback.lastId, CSceneMgr::kPackage);
    EXPECT_EQ(callback.ends, 1);
}

TEST_F(shop_Scene, TheSceneManagerBuildsTheShopTrashAndMoreApps)
{
    const SceneFactory shop = CSceneRegistry::Find(CSceneMgr::kShop);
    const SceneFactory trash = CSceneRegistry::Find(CSceneMgr::kTrash);
    const SceneFactory more = CSceneRegistry::Find(CSceneMgr::kMore);
    // A scene id without a registered factory would be null, and calling it below would crash
    // instead of failing the test.
    ASSERT_TRUE(shop && trash && more);
    EXPECT_NE(dynamic_cast<CShopScene*>(shop(&callback, 0)), nullptr);
    EXPECT_NE(dynamic_cast<CTrashScene*>(trash(&callback, 0)), nullptr);
    EXPECT_NE(dynamic_cast<CMoreScene*>(more(&callback, 0)), nullptr);
}
