/*
 * Plays a small test mode to completion and checks what ShowWin changes: the save, the records,
 * the commands sent to the platform, the scene's layout and the win menu. A test sets the current
 * choice first, then shows a scene for it, lets frames and moves pass and calls ShowWin. Results
 * are read from files in the test's folder, from the strings in commands and from the scene ends
 * in ends. The record tables live in a shared manager, so a test can seed them before a game.
 */
#include <gtest/gtest.h>

#include "data/CGPuzzlesData.h"
#include "data/InprogressMgr.h"
#include "engine/scene/Sprite.h"
#include "framework/events/CEventDispatcher.h"
#include "framework/events/CTimerMgr.h"
#include "framework/image/Image.h"
#include "play/base/CInfoBar.h"
#include "play/base/CNodeWithRect.h"
#include "shell/CSceneMgr.h"
#include "tests/play/base/PlaySceneFixture.h"
#include "ui/CMenuItemFrame.h"

namespace {

using play_scene_test::PlaySceneTest;
using play_scene_test::TestPlayScene;

class PlaySceneWin : public PlaySceneTest {
protected:
    // Hands out a reference into the manager's table for the current package, so a test can seed a
    // record and later read what completion stored. It follows the current choice, so Choose comes
    // first.
    CPuzzleData& Table(int mode)
    {
        return CGPuzzlesDataMgr::Instance()->GetPuzzleData(CGData::Instance().GetPackage())->Table(mode);
    }
    // The text of the first command of that name ("" when none was sent).
    std::string Command(const std::string& name) const
    {
        // Matches by prefix and stops at the earliest command, so a later one of the same name
        // stays hidden.
        for (const std::string& c : commands)
            if (c.compare(0, name.size(), name) == 0) return c;
        return "";
    }
    // Plays a game of `seconds` and `moves`, saved once, then solves it.
    TestPlayScene* Finish(int seconds, int moves)
    {
        TestPlayScene* play = Show();
        // The extra 0.02 s carries the clock past its last whole second: Finish(2, 8) runs 2.02 s
        // and is recorded as 2 seconds.
        Run(static_cast<float>(seconds) + 0.02f);
        for (int i = 0; i < moves; ++i) play->Move();
        // Must come before ShowWin: Save writes nothing once the game is won, and completion would
        // have no file to delete.
        play->Save();
        play->ShowWin();
        return play;
    }
    static bool HasChild(ve::Node* scene, const std::string& frameName)
    {
        // Frames are compared by pointer, and a name the cache does not know gives false.
        ve::SpriteFrame* frame = ve::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
        for (ve::Node* child : scene->getChildren()) {
            auto* sprite = dynamic_cast<ve::Sprite*>(child);
            if (sprite != nullptr && frame != nullptr && sprite->getSpriteFrame() == frame) return true;
        }
        return false;
    }
};

TEST_F(PlaySceneWin, CompletionDeletesTheSaveUpdatesTheRecordsAndSubmitsTheScore)
{
    Choose(0, 6, 3, 1);
    // The first index is the picture less one. Side 6 is column 3 here, and side 4 is column 1 in
    // the next test.
    Table(0).Seconds(2, 3) = 10;  // picture 3, side 6: a better time stands
    Table(0).Moves(2, 3) = 50;
    TestPlayScene* play = Finish(2, 8);
    EXPECT_TRUE(play->IsWon());
    EXPECT_FALSE(testsupport::Exists(play->GetSaveFileName())) << "the save is gone";
    EXPECT_FALSE(testsupport::Exists(CGData::GetResumeFileName()));
    std::vector<InprogressData> list;
    CInprogressMgr::Instance()->GetList(0, list, 0);
    for (const InprogressData& e : list) EXPECT_FALSE(e.SamePicture("Countryside", 3)) << "the entry is gone";

    EXPECT_EQ(Table(0).Seconds(2, 3), 2) << "a faster time replaces the record";
    EXPECT_EQ(Table(0).Moves(2, 3), 8);
    EXPECT_EQ(Table(0).StartPicture(), 4);
    EXPECT_TRUE(HasChild(play, "NewRecord.png"));
    // A second object loads the file, so this check does not lean on the table in memory.
    CGPuzzlesData reread(CGData::Instance().GetPackage());
    ASSERT_TRUE(reread.Load()) << "the records are written";
    EXPECT_EQ(reread.Table(0).Seconds(2, 3), 2);

    const std::string score = Command("submit_score");
    // Mode 0, side 6 and paramEx 1 give 0-6:1, and the 2 seconds are sent as 2000.
    EXPECT_NE(score.find("0-6:1"), std::string::npos) << score;
    EXPECT_NE(score.find("2000"), std::string::npos) << score;
    EXPECT_NE(Command("analytics_event").find("play0"), std::string::npos);

    EXPECT_EQ(CTimerMgr::Instance()->GetTimerCount(play), 0u) << "the clock stops";
    EXPECT_FALSE(play->IsListening()) << "no more touches";
    EXPECT_TRUE(HasChild(play, "GreatJob2.png"));
    EXPECT_EQ(play->GetInfoBar()->getPosition(), ve::Vec2(820, 420));
    EXPECT_EQ(play->GetBoard()->getPosition(), ve::Vec2(480, 320));
    for (const auto& g : play->GetGroups()) EXPECT_FALSE(g.main->isVisible());

    const int saves = play->saveCalls;
    // The event makes the scene call Save, as the count below shows, but IsWon then keeps Save
    // from writing.
    Korvo::CEventDispatcher::Instance()->Dispatch(Korvo::kEventAppState, 1, nullptr);
    EXPECT_FALSE(testsupport::Exists(play->GetSaveFileName())) << "a won game is never saved again";
    EXPECT_EQ(play->saveCalls, saves + 1);
    play->ShowWin();
    EXPECT_EQ(play->GetWinItems().size(), 2u) << "completion runs once";
}

TEST_F(PlaySceneWin, AFirstFinishStoresTheRecordWithoutNewRecordAndASlowerOneKeepsTheTime)
{
    Choose(1, 4, 2);
    TestPlayScene* first = Finish(1, 5);
    EXPECT_FALSE(HasChild(first, "NewRecord.png"));
    EXPECT_EQ(Table(1).Seconds(1, 1), 1);
    EXPECT_EQ(Table(1).Moves(1, 1), 5);

    // Time and moves are judged apart: 2 s against 1 s keeps the time, 3 moves against 5 replaces
    // the moves.
    TestPlayScene* slower = Finish(2, 3);
    EXPECT_FALSE(HasChild(slower, "NewRecord.png"));
    EXPECT_EQ(Table(1).Seconds(1, 1), 1);
    EXPECT_EQ(Table(1).Moves(1, 1), 3) << "fewer moves replace the moves only";
}

TEST_F(PlaySceneWin, AFinishInTheFirstSecondSubmitsNoScore)
{
    TestPlayScene* play = Show();
    play->ShowWin();
    EXPECT_EQ(Command("submit_score"), "");
}

TEST_F(PlaySceneWin, TheWinMenuOffersShareOnlyToAModeThatCanShare)
{
    TestPlayScene* plain = Show();
    plain->ShowWin();
    ASSERT_EQ(plain->GetWinItems().size(), 2u);
    EXPECT_EQ(plain->GetWinItems()[0]->getPosition(), ve::Vec2(810, 180));
    EXPECT_EQ(plain->GetWinItems()[1]->getPosition(), ve::Vec2(810, 96));
    for (CMenuItemFrame* item : plain->GetWinItems()) EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(plain->puzzlesShown.empty());

    auto* sharing = new TestPlayScene(&ends, false, 0);
    sharing->autorelease();
    sharing->share = true;
    director->replaceScene(sharing);
    Step();
    sharing->ShowWin();
    ASSERT_EQ(sharing->GetWinItems().size(), 3u);
    EXPECT_FLOAT_EQ(sharing->GetWinItems()[2]->getScaleX(), 0.6f);
    EXPECT_EQ(sharing->puzzlesShown, std::vector<bool>{true}) << "byte 8 is 0: the pieces show";

    sharing->OnShare(nullptr);
    ASSERT_EQ(sharing->shareFiles.size(), 1u);
    EXPECT_EQ(sharing->shareFiles[0], dir.file("Images/share.jpg"));
    // Side 6 gives 36 pieces, and no whole second has passed since the scene was shown.
    EXPECT_NE(Command("share").find("Vestro puzzles, I have finished 36 pieces in 0 seconds, "), std::string::npos);
}

TEST_F(PlaySceneWin, SaveCopiesThePictureToTheGallery)
{
    Choose(0, 6, 3);
    TestPlayScene* play = Show();
    play->ShowWin();
    play->OnSave(nullptr);
    const std::string copy = dir.file("Images/Countryside3.jpg");
    ASSERT_TRUE(testsupport::Exists(copy));
    CImage picture;
    EXPECT_TRUE(picture.Load(copy)) << "the copy is the plain picture";
    EXPECT_NE(Command("mediascan").find(copy), std::string::npos) << Command("mediascan");
}

TEST_F(PlaySceneWin, NextLeadsToTheNextPicturesLevelScreenOrToTheShop)
{
    const int last = CGData::Instance().GetPackage().TotalCount();
    // Keeps the two rows distinct: were picture 3 the last one, it would lead to the shop as well.
    ASSERT_GT(last, 3);
    const struct {
        int picture, scene, level;
    } rows[] = {{3, CSceneMgr::kLevels, 4}, {last, CSceneMgr::kShop, last}};
    for (const auto& r : rows) {
        Choose(0, 6, r.picture);
        // The recorder belongs to the fixture and outlives one pass of the loop, so the first
        // row's end would be counted again.
        ends.ends.clear();
        TestPlayScene* play = Show();
        play->ShowWin();
        play->OnNext(nullptr);
        ASSERT_EQ(ends.ends.size(), 1u) << "picture " << r.picture;
        EXPECT_EQ(ends.ends[0], std::make_pair(r.scene, 0)) << "picture " << r.picture;
        EXPECT_EQ(CGData::Instance().GetLevel(), r.level) << "picture " << r.picture;
    }
}

}  // namespace
