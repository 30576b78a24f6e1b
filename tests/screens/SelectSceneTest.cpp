// The picture picker: the page of the current picture, page turns, taps, and
// the records at the current piece count.
#include <string>

#include "data/CGPuzzlesData.h"
#include "data/GData.h"
#include "play/base/CInfoBar.h"
#include "screens/CPreviewNode.h"
#include "screens/CSelectScene.h"
#include "shell/CSceneMgr.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using namespace screens_test;

// Shows the picker on a package of 14 pictures and reads the ids and record bars of its nodes
// after drags, taps and changed choices. SetUp fills the shared CGData, and Picker sets the
// current picture before it builds the screen, which opens on that picture's page. With six
// pictures a page, the pages are 1-6, 7-12 and 13-14.
class SelectSceneTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        CGPuzzlesDataMgr::Instance()->Close();
        // The swipe toast comes once a run, so without this its count would depend on which test
        // ran first.
        CSelectScene::ForgetToastForTesting();
        countryside.name = "Countryside";
        countryside.count = 14;
        countryside.hd = 1;
        CGData& choice = CGData::Instance();
        choice.SetMode(0);
        choice.SetPackage(countryside);
        choice.SetPieceCount(6);
    }
    void TearDown() override
    {
        CGPuzzlesDataMgr::Instance()->Close();
        ScreenFixture::TearDown();
    }
    CSelectScene* Picker(int picture)
    {
        CGData::Instance().SetLevel(picture);
        // Clears what an earlier screen reported, so the count covers this screen alone.
        recorder = SceneRecorder();
        auto* screen = new CSelectScene(&recorder);
        screen->autorelease();
        return Show(screen);
    }
    static std::vector<int> Ids(CSelectScene* screen)
    {
        std::vector<int> ids;
        for (CPreviewNode* node : screen->GetNodes()) ids.push_back(node->GetId());
        return ids;
    }
    static bool HasRecord(CPreviewNode* node)
    {
        for (ve::Node* child : node->getChildren()) {
            if (dynamic_cast<CInfoBar*>(child) != nullptr) return true;
        }
        return false;
    }

    PackageInfo countryside;
};

TEST_F(SelectSceneTest, OpensOnThePageOfThePictureAndTurnsPages)
{
    // Picture 8 lies on page (8 - 1) / 6 = 1 counted from 0, which starts at 1 * 6 + 1 = 7.
    CSelectScene* screen = Picker(8);
    EXPECT_EQ(Ids(screen), (std::vector<int>{7, 8, 9, 10, 11, 12}));
    // Three columns of 320 units have their centres at 160, 480 and 800; y runs up, so the first
    // node is at the top left.
    EXPECT_EQ(screen->GetNodes()[0]->getPosition(), ve::Vec2(160, 480));
    EXPECT_EQ(screen->GetNodes()[5]->getPosition(), ve::Vec2(800, 160));
    Screenshot("picker");
    // One unit beyond the 40 that still count as a tap.
    Drag(600, 300, -41, 0);
    EXPECT_EQ(Ids(screen), (std::vector<int>{13, 14}));
    Drag(600, 300, -41, 0);
    EXPECT_EQ(Ids(screen), (std::vector<int>{13, 14})) << "no page after the last";
    Drag(600, 300, 30, 40);
    EXPECT_EQ(Ids(screen), (std::vector<int>{13, 14})) << "a drag of 50 mostly upwards changes nothing";
    // From the third page: to the second, to the first, and once more against the edge.
    Drag(600, 300, 41, 0);
    Drag(600, 300, 41, 0);
    Drag(600, 300, 41, 0);
    EXPECT_EQ(Ids(screen), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "right on the first page shows it again";
    EXPECT_EQ(recorder.count, 0);
    EXPECT_EQ(Sent("Swipe left or right to show more pictures."), 1);
    Picker(1);
    EXPECT_EQ(Sent("Swipe left or right to show more pictures."), 1) << "once a run";
}

TEST_F(SelectSceneTest, ATapPicksThePictureOrTurnsThePageOutsideTheTiles)
{
    CSelectScene* screen = Picker(8);
    Tap(320, 480);  // between two tiles
    EXPECT_EQ(Ids(screen), (std::vector<int>{13, 14}));
    EXPECT_EQ(recorder.count, 0);
    // It ends at x = 509, on the tile centred at 480, which holds 14 on this page.
    Drag(470, 480, 39, 0);  // within 40 units: a tap where it ends, on the second tile
    EXPECT_EQ(recorder.id, CSceneMgr::kLevels);
    EXPECT_EQ(CGData::Instance().GetLevel(), 14);
}

TEST_F(SelectSceneTest, RecordsShowForTheCurrentPieceCountOnly)
{
    {
        CGPuzzlesData records(countryside);
        MakeDir(countryside.GetSaveDirName());
        // The indices are picture - 1 and side - 3, so picture 8 at side 6 is (7, 3); the table
        // number is the mode.
        records.Table(0).Moves(7, 3) = 40;  // picture 8 at 6 x 6
        records.Table(0).Seconds(7, 3) = 100;
        records.Table(0).Moves(8, 4) = 50;  // picture 9 at 7 x 7
        records.Table(1).Moves(9, 3) = 60;  // picture 10 in another mode
        ASSERT_TRUE(records.Save());
    }
    CSelectScene* screen = Picker(8);
    EXPECT_FALSE(HasRecord(screen->GetNodes()[0]));
    EXPECT_TRUE(HasRecord(screen->GetNodes()[1]));
    EXPECT_FALSE(HasRecord(screen->GetNodes()[2]));
    EXPECT_FALSE(HasRecord(screen->GetNodes()[3]));
    Screenshot("picker_records");
    // Side 15 would give index 15 - 3 = 12, which must be turned away rather than read.
    CGData::Instance().SetPieceCount(15);
    screen = Picker(8);
    for (CPreviewNode* node : screen->GetNodes()) EXPECT_FALSE(HasRecord(node)) << "side 15 has no slot";
}

}  // namespace
