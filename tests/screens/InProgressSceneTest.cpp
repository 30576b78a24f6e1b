// The in-progress screen: the mode's games newest first, six a page, resuming
// one into the current choice, and removing one with its save and entry.
#include <string>
#include <vector>

#include "data/GData.h"
#include "data/InprogressMgr.h"
#include "data/PackageData.h"
#include "screens/CInProgressNode.h"
#include "screens/CInProgressScene.h"
#include "shell/CSceneMgr.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/CMessageBox.h"
#include "ui/CTTFLabel.h"

namespace {

using namespace screens_test;

// The registry, the package list and the current choice are shared by the whole process, so each
// test starts by clearing what the previous one left.
class InProgressSceneTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        sea.name = "Sea_and_Sky";
        sea.count = 12;
        sea.hd = 1;
        CLocalPackageData::Instance().Reset();
        CLocalPackageData::Instance().Add(sea);
        MakeDir(X() + "Sea_and_Sky");
        CInprogressMgr* registry = CInprogressMgr::Instance();
        for (int mode = 0; mode < CInprogressMgr::kModes; ++mode) {
            // The condition accepts any entry, and the call repeats until it reports that nothing
            // was removed, so the mode is empty however many entries one call takes.
            while (registry->Remove(mode, [](const InprogressData&) { return true; })) {
            }
        }
        // Whether the swipe hint was already shown is remembered beyond a scene; forgetting it
        // lets a test count the hint exactly.
        CInProgressScene::ForgetToastForTesting();
        CGData::Instance().SetMode(0);
    }
    void TearDown() override
    {
        CLocalPackageData::Instance().Reset();
        ScreenFixture::TearDown();
    }
    // Games of Sea_and_Sky, pictures 1..n saved in that order (n the newest).
    void Games(int mode, int n, int side = 5)
    {
        // The order of adding decides the order on screen: the last one added is the newest and is
        // listed first.
        for (int picture = 1; picture <= n; ++picture) {
            // Odd pictures get a first value of 1 and even ones 0, which resuming puts into
            // ParamEx. The product is taken before the remainder, so picture 8 has 80 percent and
            // picture 10 would have 0.
            const InprogressData entry(picture % 2, side, picture, 10 * picture % 100, "Sea_and_Sky");
            // A failed ASSERT leaves only this helper, not the test that called it. The save's
            // name depends on the mode, so the same picture can have a game in each mode.
            ASSERT_TRUE(WriteRaw(entry.GetSaveFileName(mode), "game"));
            CInprogressMgr::Instance()->Add(mode, entry);
        }
    }
    CInProgressScene* InProgress()
    {
        // Cleared in place before the scene gets its address, so the id and count read later
        // belong to this scene alone.
        recorder = SceneRecorder();
        auto* screen = new CInProgressScene(&recorder);
        screen->autorelease();
        return Show(screen);
    }
    static std::vector<int> Pictures(CInProgressScene* screen)
    {
        std::vector<int> pictures;
        const int start = screen->GetPageStart();
        for (CInProgressNode* tile : screen->GetTiles()) {
            // Tile ids are places in the whole list counted from 1, not places on the page, hence
            // the - 1. On the second page the start is 6 and the first tile has id 7.
            pictures.push_back(screen->GetEntries()[static_cast<size_t>(tile->GetId() - 1)].picture);
            EXPECT_EQ(tile->GetId(), start + static_cast<int>(pictures.size())) << "tiles show their place";
        }
        return pictures;
    }

    PackageInfo sea;
};

TEST_F(InProgressSceneTest, NewestFirstSixAPageWithProgressInTheJigsawMode)
{
    Games(0, 8);
    CInProgressScene* screen = InProgress();
    EXPECT_EQ(Pictures(screen), (std::vector<int>{8, 7, 6, 5, 4, 3}));
    // Three columns 320 apart in two rows, filled from the top left.
    const ve::Vec2 places[] = {{160, 480}, {480, 480}, {800, 480}, {160, 160}, {480, 160}, {800, 160}};
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(screen->GetTiles()[k]->getPosition(), places[k]);
    ASSERT_NE(screen->GetTiles()[0]->GetProgressLabel(), nullptr);
    EXPECT_EQ(screen->GetTiles()[0]->GetProgressLabel()->getString(), "80%");
    Screenshot("in_progress");
    // A drag of 41 to the left turns to the second page, which holds the remaining two of the
    // eight games.
    Drag(600, 300, -41, 0);
    EXPECT_EQ(Pictures(screen), (std::vector<int>{2, 1}));
    Tap(480, 320);  // no tile there and no page after this one
    EXPECT_EQ(Pictures(screen), (std::vector<int>{2, 1}));
    EXPECT_EQ(Sent("Swipe left or right to show more pictures."), 1);

    CGData::Instance().SetMode(1);
    // Each mode has a list of its own: the eight games of mode 0 do not appear here.
    Games(1, 2);
    screen = InProgress();
    EXPECT_EQ(Pictures(screen), (std::vector<int>{2, 1}));
    EXPECT_EQ(screen->GetTiles()[0]->GetProgressLabel(), nullptr) << "progress only in the classic jigsaw";
}

TEST_F(InProgressSceneTest, OnlyTheThirtyNewestAreListed)
{
    Games(0, 31);
    EXPECT_EQ(InProgress()->GetEntries().size(), 30u);
    // Pictures 31 down to 2 make thirty, so the oldest game, picture 1, is the one left out.
    EXPECT_EQ(InProgress()->GetEntries().back().picture, 2);
}

TEST_F(InProgressSceneTest, ATapResumesTheGameItShows)
{
    Games(0, 3, 1);
    CGData::Instance().SetParamEx(0);
    CInProgressScene* screen = InProgress();
    Tap(480, 480);  // the second tile: picture 2, paramEx 0
    EXPECT_EQ(recorder.id, CSceneMgr::kPlay);
    const CGData& choice = CGData::Instance();
    EXPECT_EQ(choice.GetPackage().name, "Sea_and_Sky");
    EXPECT_EQ(choice.GetLevel(), 2);
    EXPECT_EQ(choice.GetParamEx(), 0);
    EXPECT_EQ(choice.GetPieceCount(), 2) << "a side of 1 opens with 2";
    // The limit comes from the package, which has 12 pictures, and not from the saved game.
    EXPECT_EQ(choice.GetMaxLevel(), 12);
    EXPECT_EQ(Sent("2-1"), 1) << "the analytics label";
    (void)screen;
}

TEST_F(InProgressSceneTest, AGameOpensOnlyAtASideItsModesLevelScreenOffersAndCanAlwaysBeRemoved)
{
    // The largest side for each mode, by index. Mode 0 opens a game with a side of 40 and refuses
    // 41; sides of 0 and 1 are raised to 2 and still open.
    const int largest[] = {40, 10, 8, 10};
    for (int mode = 0; mode < 4; ++mode) {
        const struct {
            int side;
            int opens;  // the piece count it opens with; 0: it does not open
        } sides[] = {{0, 2},   {1, 2},   {2, 2}, {largest[mode], largest[mode]}, {largest[mode] + 1, 0},
                     {300, 0}, {1000, 0}};
        for (const auto& s : sides) {
            CGData::Instance().SetMode(mode);
            // None of the opening cases gives 5, so finding it afterwards proves that a refused
            // tap left the choice alone.
            CGData::Instance().SetPieceCount(5);
            const InprogressData entry(0, s.side, 3, 40, "Sea_and_Sky");
            ASSERT_TRUE(WriteRaw(entry.GetSaveFileName(mode), "game"));
            CInprogressMgr::Instance()->Add(mode, entry);
            CInProgressScene* screen = InProgress();
            ASSERT_EQ(screen->GetTiles().size(), 1u);
            Tap(screen->GetTiles()[0]->getPosition().x, screen->GetTiles()[0]->getPosition().y);
            const std::string what = "mode " + std::to_string(mode) + ", side " + std::to_string(s.side);
            if (s.opens > 0) {
                EXPECT_EQ(recorder.id, 3) << what << ": the play scene opens";
                EXPECT_EQ(CGData::Instance().GetPieceCount(), s.opens) << what;
            } else {
                EXPECT_EQ(recorder.count, 0) << what << ": a tap does nothing";
                EXPECT_EQ(CGData::Instance().GetPieceCount(), 5) << what << ": the choice stays";
            }
            // The place is counted from 1. Removing the game also empties the list for the next
            // case, which expects exactly one tile.
            screen->OnRemove(1);
            EXPECT_FALSE(Exists(entry.GetSaveFileName(mode))) << what << ": removed with its save";
            EXPECT_TRUE(screen->GetEntries().empty()) << what;
        }
    }
}

TEST_F(InProgressSceneTest, ResumingAnOwnPictureLimitsItToAHundred)
{
    MakeDir(X() + "OwnPicture");
    // One more than the hundred that both the level limit and the package's count must report
    // after resuming.
    for (int i = 1; i <= 101; ++i) ASSERT_TRUE(WriteRaw(X() + "OwnPicture/" + std::to_string(i) + ".zjg", "p"));
    const InprogressData own(1, 6, 101, 40, "OwnPicture");
    ASSERT_TRUE(WriteRaw(own.GetSaveFileName(0), "game"));
    CInprogressMgr::Instance()->Add(0, own);
    InProgress()->Resume(1);
    EXPECT_EQ(recorder.id, CSceneMgr::kPlay);
    EXPECT_EQ(CGData::Instance().GetMaxLevel(), 100);
    EXPECT_EQ(CGData::Instance().GetPackage().TotalCount(), 100);
    EXPECT_EQ(CGData::Instance().GetParamEx(), 1);
}

TEST_F(InProgressSceneTest, RemovingAGameDeletesItsSaveAndEntryAndPullsTheNextIn)
{
    Games(0, 8);
    CInProgressScene* screen = InProgress();
    // A copy, because the removal changes the scene's list and a reference would no longer mean
    // picture 7.
    const InprogressData second = screen->GetEntries()[1];
    ASSERT_EQ(screen->GetAtlas().Size(), 6u);

    // This only opens the question; the game goes when the box's first button is pressed below.
    screen->GetTiles()[1]->OnRemoveItem();
    CInfoMessageBox<MessageBoxFunction>* box = nullptr;
    for (ve::Node* child : screen->getChildren()) {
        // The box is a child of the scene like any other node, so it is found by its type.
        if (auto* b = dynamic_cast<CInfoMessageBox<MessageBoxFunction>*>(child)) box = b;
    }
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLabel()->getString(), "Do you want to remove?");
    box->OnButton1(nullptr);
    Run(0.6f);

    EXPECT_FALSE(Exists(second.GetSaveFileName(0)));
    std::vector<InprogressData> listed;
    CInprogressMgr::Instance()->GetList(0, listed, 0);
    EXPECT_EQ(listed.size(), 7u);
    // Picture 7 is gone, the later ones move up a place and picture 2 comes over from the second
    // page.
    EXPECT_EQ(Pictures(screen), (std::vector<int>{8, 6, 5, 4, 3, 2}));
    // Six pictures were packed at first and only picture 2 was added, which makes 7; a refilled
    // atlas would hold 6.
    EXPECT_EQ(screen->GetAtlas().Size(), 7u) << "the next picture was packed, the atlas not refilled";

    Drag(600, 300, -41, 0);
    // Seven games are left, so the second page holds only picture 1, at place 7.
    ASSERT_EQ(Pictures(screen), (std::vector<int>{1}));
    screen->OnRemove(7);
    EXPECT_TRUE(screen->GetTiles().empty()) << "the emptied page stays";
    EXPECT_EQ(screen->GetEntries().size(), 6u);
}

}  // namespace
