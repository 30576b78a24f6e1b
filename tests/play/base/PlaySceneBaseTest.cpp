/*
 * Runs whole play scenes against the shared singletons and the temporary folder, and checks what
 * they show, store and save. A test usually sets the current choice with Choose, builds the scene
 * with Show, then feeds it touches, keys, events or running time. State passes from scene to scene
 * through the choice, the option bytes and the save file, so showing the same choice again tests
 * the way back from disk. The portrait fixture at the end repeats layout checks in a 640 x 960
 * design area.
 */
#include <gtest/gtest.h>

#include "data/CGOptions.h"
#include "data/CGPuzzlesData.h"
#include "data/InprogressMgr.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "framework/events/CEventDispatcher.h"
#include "play/base/CChooseBackgrounds.h"
#include "play/base/CInfoBar.h"
#include "play/base/CNodeWithRect.h"
#include "play/base/CPause.h"
#include "shell/CSceneMgr.h"
#include "tests/play/base/PlaySceneFixture.h"
#include "tests/support/ManualClock.h"
#include "ui/CMenuItemFrame.h"
#include "ui/CTTFLabel.h"
#include "ui/CTipsMgr.h"

namespace {

using play_scene_test::PlaySceneTest;
using play_scene_test::TestPlayScene;

class PlaySceneBase : public PlaySceneTest {};

TEST_F(PlaySceneBase, ABuiltSceneCopiesTheChoiceIntoItsHeaderAndMarksThePictureAsLastPlayed)
{
    // Mode 2, side 5, picture 7 and paramEx 1; the save file name below joins them in another
    // order, as mode_paramEx_side_picture.
    Choose(2, 5, 7, 1);
    TestPlayScene* play = Show(true);
    const SaveHeader& h = play->GetSaveHeader();
    EXPECT_EQ(h.head.magic, SaveDataHead::kMagic);
    EXPECT_EQ(h.head.mode, 2);
    EXPECT_EQ(h.head.side, 5);
    EXPECT_EQ(h.head.picture, 7);
    EXPECT_EQ(h.head.paramEx, 1);
    EXPECT_EQ(h.seconds, 0);
    EXPECT_EQ(h.moves, 0);
    EXPECT_LT(h.seed, 255);
    EXPECT_TRUE(CGData::Instance().forceSave) << "the next resume write is not skipped";
    EXPECT_FALSE(play->loaded) << "no save yet";
    // Building the scene is enough to store picture 7 as the start picture, before a move or a
    // finish.
    EXPECT_EQ(CGPuzzlesDataMgr::Instance()->GetPuzzleData(CGData::Instance().GetPackage())->Table(2).StartPicture(), 7);
    EXPECT_EQ(play->GetSaveFileName(), dir.file("Countryside/2_1_5_7.sav"));
    EXPECT_EQ(play->GetPicName(), "Countryside/7.jpg");
}

TEST_F(PlaySceneBase, TheFrameShrinksToAMultipleOfTheSide)
{
    // Rounding 600 down to a multiple of the side gives pieces of whole units: 7 * 85 = 595, 9 *
    // 66 = 594, 13 * 46 = 598.
    const struct {
        int side;
        float frame;
    } rows[] = {{4, 600}, {6, 600}, {7, 595}, {9, 594}, {13, 598}};
    for (const auto& r : rows) {
        Choose(0, r.side, 1);
        TestPlayScene* play = Show();
        EXPECT_FLOAT_EQ(play->GetFrameRect().size.width, r.frame) << "side " << r.side;
        EXPECT_FLOAT_EQ(play->GetFrameRect().size.height, r.frame) << "side " << r.side;
        // The frame node's corner sits where the frame's does, centred on the board.
        const ve::Rect& board = play->GetBoardRect();
        const ve::Vec2 corner = play->GetFrameNode()->GetNode()->getPosition();
        EXPECT_FLOAT_EQ(corner.x, (board.size.width - r.frame) / 2) << "side " << r.side;
        EXPECT_FLOAT_EQ(play->ToFramePoint(ve::Vec2(480, 320)).x, r.frame / 2) << "the design centre is the frame's";
    }
}

TEST_F(PlaySceneBase, MenuGroupsAndTheirLayoutPerMode)
{
    Choose(0, 6, 1);
    TestPlayScene* jigsaw = Show();
    // Mode 0 has the hidebar group ahead of the option group, so the option index is 1; mode 1
    // below has the option group alone, at index 0. Callers need GetOptionGroupIndex rather than a
    // fixed number.
    ASSERT_EQ(jigsaw->GetGroups().size(), 2u) << "hidebar, option";
    EXPECT_EQ(jigsaw->GetOptionGroupIndex(), 1);
    EXPECT_EQ(jigsaw->GetGroups()[0].main->getPosition(), ve::Vec2(30, 610));
    const auto& option = jigsaw->GetGroups()[1];
    EXPECT_EQ(option.main->getPosition(), ve::Vec2(30, 550));
    EXPECT_FLOAT_EQ(option.main->getScaleX(), 0.45f);
    ASSERT_EQ(option.subs.size(), 2u) << "pause, switchbackground";
    EXPECT_EQ(option.subs[0]->getPosition(), ve::Vec2(98, 540));
    EXPECT_EQ(option.subs[1]->getPosition(), ve::Vec2(172, 540));
    EXPECT_FALSE(option.subs[0]->isVisible());

    jigsaw->OnOption(nullptr);
    EXPECT_TRUE(option.shown);
    EXPECT_TRUE(option.subs[1]->isVisible());
    jigsaw->SwitchSubMenuItem(0);  // another group collapses the option group
    EXPECT_FALSE(option.shown);
    EXPECT_FALSE(option.subs[1]->isVisible());

    Choose(1, 4, 1);
    TestPlayScene* grid = Show(true);
    ASSERT_EQ(grid->GetGroups().size(), 1u);
    EXPECT_EQ(grid->GetOptionGroupIndex(), 0);
    grid->OnOption(nullptr);
    ASSERT_TRUE(grid->GetGroups()[0].shown);
    Tap(480, 320);  // on a locked board a touch only closes the open option menu
    EXPECT_FALSE(grid->GetGroups()[0].shown);
}

TEST_F(PlaySceneBase, HidingTheToolBarShowsTheShowBarItemAndStoresByte11)
{
    TestPlayScene* play = Show();
    play->OnOption(nullptr);
    play->OnHideBar(nullptr);
    EXPECT_FALSE(play->GetInfoBar()->isVisible());
    for (const auto& g : play->GetGroups()) {
        EXPECT_FALSE(g.main->isVisible());
        EXPECT_FALSE(g.shown);
    }
    ASSERT_NE(play->GetShowBarItem(), nullptr);
    EXPECT_TRUE(play->GetShowBarItem()->isVisible());
    EXPECT_EQ(play->GetShowBarItem()->getPosition(), ve::Vec2(40, 600));
    EXPECT_EQ(CGStorageData::Instance()->GameData()[11], 1);

    play->OnShowBar(nullptr);
    EXPECT_TRUE(play->GetInfoBar()->isVisible());
    EXPECT_FALSE(play->GetShowBarItem()->isVisible());
    EXPECT_EQ(CGStorageData::Instance()->GameData()[11], 0);

    // Byte 12 outranks ShowBar(true) in a jigsaw, and it is also read when a scene is built, which
    // the last check covers with a second Show.
    CGStorageData::Instance()->GameData()[12] = 1;  // time hidden: the bar stays hidden in mode 0
    play->ShowBar(false);
    play->ShowBar(true);
    EXPECT_FALSE(play->GetInfoBar()->isVisible());
    EXPECT_FALSE(Show()->GetInfoBar()->isVisible()) << "and a new jigsaw scene starts without it";
}

TEST_F(PlaySceneBase, TheClockTicksEverySecondAndMovesCount)
{
    TestPlayScene* play = Show();
    // The extra 0.02 seconds takes the run past the third tick, so the result does not hang on
    // frame steps adding up to exactly 3.
    Run(3.02f);
    EXPECT_EQ(play->GetSeconds(), 3);
    EXPECT_EQ(play->GetInfoBar()->GetTimeString(), " 0:00:03");
    play->Move();
    play->Move();
    EXPECT_EQ(play->GetSteps(), 2);
    EXPECT_EQ(play->GetInfoBar()->GetStepsLabel()->getString(), "2");
    play->SetProgress(140);
    EXPECT_EQ(play->GetProgress(), 100);

    play->Wait();
    EXPECT_TRUE(play->InWaitting());
    Run(0.5f);
    EXPECT_TRUE(play->InWaitting());
    Run(0.15f);
    EXPECT_FALSE(play->InWaitting());
}

TEST_F(PlaySceneBase, TheBoardFollowsADragAndIsClampedWhenReleased)
{
    TestPlayScene* play = Show();
    // Background 960 x 960 enlarged by 200 units: the board is about 1160 units
    // square, so its centre may move 100 units either way horizontally.
    const ve::Rect& board = play->GetBoardRect();
    ASSERT_NEAR(board.size.width, 1160.0f, 1.0f);
    Began(480, 320);
    Moved(530, 300);
    EXPECT_EQ(play->GetBoard()->getPosition(), ve::Vec2(530, 300)) << "the board follows the finger";
    EXPECT_EQ(play->GetBackgroundSprite()->getPosition(), ve::Vec2(530, 300)) << "and the background with it";
    Moved(900, 0);
    Ended(900, 0);
    // The limits are half of what the board exceeds the 960 x 640 design area by: about 200 / 2 =
    // 100 across and 520 / 2 = 260 up and down. They are computed because the difference is cut to
    // an int first, and a width a hair under 1160 would give 199 / 2 = 99.
    const int mx = std::abs(static_cast<int>(board.size.width - 960)) / 2;
    const int my = std::abs(static_cast<int>(board.size.height - 640)) / 2;
    EXPECT_EQ(play->GetBoard()->getPosition(), ve::Vec2(480.0f + mx, 320.0f - my));

    // MoveBoard takes the wish in dx and dy and writes back the distance it moved. The board rests
    // at the lower limit, 320 - my, so 10000 upward ends at 320 + my, a move of 2 * my; the 30 to
    // the left fits.
    int32_t dx = -30, dy = 10000;
    play->MoveBoard(dx, dy);
    EXPECT_EQ(dx, -30);
    EXPECT_EQ(dy, 2 * my) << "only the distance actually moved";

    play->LockBoard();
    dx = 5;
    dy = 7;
    const ve::Vec2 before = play->GetBoard()->getPosition();
    play->MoveBoard(dx, dy);
    EXPECT_EQ(play->GetBoard()->getPosition(), before);
    EXPECT_EQ(dx, 5) << "a locked board reports the request unchanged";
    EXPECT_EQ(dy, 7);
    Began(480, 320);
    Moved(300, 320);
    Ended(300, 320);
    EXPECT_EQ(play->GetBoard()->getPosition(), before) << "a locked board takes no touch";
}

TEST_F(PlaySceneBase, TapsEndingWithin499MsAreADoubleTapAndADragIsNoTap)
{
    testsupport::ManualClock clock;
    // The clock at `ms` milliseconds after the epoch, so that the rows name the tap times plainly.
    const auto at = [&](uint32_t ms) {
        // Going back to 0 makes each call absolute, so a row can start at 1000 again after the one
        // before ended at 1700.
        clock.SetSeconds(0);
        clock.AdvanceMs(ms);
    };
    TestPlayScene* play = Show();
    // The first board touch offers the one-time lock tip, a bubble that the
    // next tap closes.
    at(1000);
    Began(480, 320);
    Moved(520, 320);
    Ended(520, 320);
    EXPECT_TRUE(CTipsMgr::Instance()->IsShownThisRun(CTipsMgr::TIPS_LOCK));
    Tap(480, 320);
    Run(0.6f);
    const struct {
        const char* what;
        // The time counts from the first tap of a series, not from the last: in the fourth row
        // 1200 is a double tap, 1600 is 600 ms after 1000 and opens a new series, and 1700 makes
        // the second double tap. Counting from 1200 would make 1600 a double tap as well, three in
        // all.
        std::vector<uint32_t> tapEnds;
        int doubleTaps;
    } rows[] = {
        {"499 ms apart", {1000, 1499}, 1},
        {"500 ms apart", {1000, 1500}, 0},
        {"a third tap within 499 ms of the first counts too", {1000, 1200, 1499}, 2},
        {"a third tap later starts over", {1000, 1200, 1600, 1700}, 2},
        {"a drag between two taps is no tap", {}, 0},
    };
    for (const auto& r : rows) {
        // Forgets the tap time kept from the row before; the clock jumps back here, and an old tap
        // would otherwise still take part in the count.
        play->RestDoubleClickBoard();
        play->doubleTaps = 0;
        for (uint32_t end : r.tapEnds) {
            at(end);
            Tap(480, 320);
        }
        if (r.tapEnds.empty()) {
            at(1000);
            Began(480, 320);
            Moved(520, 320);
            Ended(520, 320);
            at(1100);
            Tap(480, 320);
        }
        EXPECT_EQ(play->doubleTaps, r.doubleTaps) << r.what;
    }
}

TEST_F(PlaySceneBase, GoingToTheBackgroundSavesAndTheGameIsFoundAgain)
{
    Choose(0, 6, 3, 1);
    TestPlayScene* play = Show();
    Run(2.02f);
    for (int i = 0; i < 10; ++i) play->Move();
    // A fresh puzzle holds 1 in each piece, so a 9 found later can only come from the save file.
    play->pieces[4] = 9;
    Korvo::CEventDispatcher::Instance()->Dispatch(Korvo::kEventAppState, 0, nullptr);
    EXPECT_EQ(play->saveCalls, 0) << "coming to the foreground saves nothing";
    Korvo::CEventDispatcher::Instance()->Dispatch(Korvo::kEventAppState, 1, nullptr);
    EXPECT_EQ(play->saveCalls, 1);

    std::vector<InprogressData> list;
    CInprogressMgr::Instance()->GetList(0, list, 0);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0], InprogressData(1, 6, 3, 0, "Countryside")) << "the mode's most recent game";

    TestPlayScene* again = Show();
    EXPECT_TRUE(again->loaded);
    EXPECT_EQ(again->GetSeconds(), 2);
    EXPECT_EQ(again->GetSteps(), 10);
    EXPECT_EQ(again->GetInfoBar()->GetTimeString(), " 0:00:02");
    EXPECT_EQ(again->pieces[4], 9);

    // paramEx is part of the save file name, so this choice looks for 0_0_6_3.sav while the game
    // above lies in 0_1_6_3.sav.
    Choose(0, 6, 3, 0);
    EXPECT_FALSE(Show()->loaded) << "another paramEx is another game";
}

TEST_F(PlaySceneBase, ASavePayloadOfTheWrongLengthIsNoSave)
{
    TestPlayScene* play = Show();
    // Side 6 needs 36 piece bytes. The header still matches the choice, so the 5-byte payload is
    // what makes the load fail, and the pieces already set up must not be half overwritten.
    play->pieces.resize(5);
    play->Save();
    TestPlayScene* again = Show();
    EXPECT_FALSE(again->loaded);
    EXPECT_EQ(again->pieces, std::vector<uint8_t>(36, 1)) << "the fresh puzzle stays";
}

TEST_F(PlaySceneBase, TheBackKeySavesAndOpensThePauseBoardWhichStopsTheClock)
{
    TestPlayScene* play = Show();
    Run(1.02f);
    BackKey();
    ASSERT_TRUE(play->IsOnPause());
    EXPECT_EQ(play->saveCalls, 1);
    EXPECT_TRUE(director->isPaused());
    EXPECT_TRUE(Sent("analytics_event"));

    CPause* board = play->GetPauseBoard();
    ASSERT_EQ(board->GetSize(), 4);
    const char* frames[] = {"pause_resume", "pause_return", "pause_sound", "pause_music"};
    // Four items 130 apart around the middle of the design area, 480: the first sits at 480 - 195
    // = 285.
    const float xs[] = {285, 415, 545, 675};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(board->At(i)->getPosition(), ve::Vec2(xs[i], 320)) << frames[i];
    }
    EXPECT_EQ(board->At(0), board->GetCloseItem());
    ASSERT_NE(board->GetDimLayer(), nullptr);
    EXPECT_EQ(board->GetDimLayer()->getOpacity(), 248);

    // While the board is open the director is paused: 2 seconds pass here without a tick, and
    // after resuming 1.02 seconds add just one.
    Run(2.0f);
    EXPECT_EQ(play->GetSeconds(), 1) << "the clock stands still";
    Tap(480, 320);
    EXPECT_EQ(play->doubleTaps, 0) << "touches end on the board";
    BackKey();
    EXPECT_FALSE(play->IsOnPause());
    EXPECT_FALSE(director->isPaused());
    Run(1.02f);
    EXPECT_EQ(play->GetSeconds(), 2) << "and goes on from the same second";
    EXPECT_TRUE(ends.ends.empty());
}

TEST_F(PlaySceneBase, PauseBoardSwitchesShowTheOptionsAndReturnLeadsToTheLevelScreen)
{
    CGOptions* options = CGOptions::Instance();
    const bool musicWas = options->GetMusic();
    // Options live in a singleton shared with other tests. Music is switched off so that the off
    // look can be checked, and the end of the test switches it on again if it was on.
    if (musicWas) options->ToggleMusic();
    TestPlayScene* play = Show();
    play->OnPause(nullptr);
    auto* sound = dynamic_cast<CSwitchMenuItem*>(play->GetPauseBoard()->At(2));
    auto* music = dynamic_cast<CSwitchMenuItem*>(play->GetPauseBoard()->At(3));
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(music, nullptr);
    // Index 0 is the look for on and 1 the look for off; OnSound has to move the option and the
    // item's index together.
    EXPECT_EQ(sound->GetIndex(), options->GetSoundFx() ? 0 : 1);
    EXPECT_EQ(music->GetIndex(), 1) << "music off shows the off look";

    const bool soundWas = options->GetSoundFx();
    play->OnSound(sound);
    EXPECT_NE(options->GetSoundFx(), soundWas);
    EXPECT_EQ(sound->GetIndex(), soundWas ? 1 : 0);
    play->OnSound(nullptr);  // a null sender only clicks
    EXPECT_NE(options->GetSoundFx(), soundWas);
    play->OnSound(sound);
    EXPECT_EQ(options->GetSoundFx(), soundWas);

    play->OnReturn(nullptr);
    EXPECT_FALSE(play->IsOnPause());
    EXPECT_FALSE(director->isPaused());
    ASSERT_EQ(ends.ends.size(), 1u);
    EXPECT_EQ(ends.ends[0], std::make_pair(static_cast<int>(CSceneMgr::kLevels), 0));
    if (musicWas) options->ToggleMusic();
}

TEST_F(PlaySceneBase, TheChooserChangesTheBackgroundAndStoresTheModesByte)
{
    Choose(1, 4, 1);
    // The scene starts with background 2 while byte 34 still holds 0, so the chooser's mark shows
    // that it follows the byte and not the picture on screen.
    TestPlayScene* play = Show(true, 2);
    play->OnSetBackground(nullptr);
    CChooseBackgrounds* chooser = play->GetChooser();
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->GetFrames().size(), 16u);
    EXPECT_EQ(chooser->getPosition(), ve::Vec2(0, 550));
    // Frames are placed relative to the chooser, so thumbnail 5 at (310, -100) under (0, 550) is
    // touched at (310, 450) below.
    EXPECT_EQ(chooser->GetFrames()[5]->getPosition(), ve::Vec2(310, -100));
    EXPECT_TRUE(chooser->GetFrames()[0]->IsActive()) << "byte 34 holds 0";
    ve::SpriteFrame* before = play->GetBackgroundSprite()->getSpriteFrame();
    const ve::Rect boardBefore = play->GetBoardRect();

    Tap(310, 450);  // thumbnail 5
    EXPECT_EQ(CGStorageData::Instance()->GameData()[34], 5);
    EXPECT_TRUE(chooser->GetFrames()[5]->IsActive());
    EXPECT_FALSE(chooser->GetFrames()[0]->IsActive());
    EXPECT_NE(play->GetBackgroundSprite()->getSpriteFrame(), before);
    EXPECT_EQ(play->GetBoardRect(), boardBefore) << "the board keeps its rectangle";
    EXPECT_TRUE(testsupport::Exists(dir.file("save.dat"))) << "the storage file is written at once";

    Tap(900, 100);  // outside every thumbnail
    EXPECT_FALSE(chooser->isVisible());
    play->OnSetBackground(nullptr);
    EXPECT_EQ(play->GetChooser(), chooser) << "made once, then shown again";
    EXPECT_TRUE(chooser->isVisible());
    play->SwitchSubMenuItem(0);
    EXPECT_FALSE(chooser->isVisible());
}

TEST_F(PlaySceneBase, AChooserWhoseBackgroundFailsKeepsByteAndMark)
{
    Show(true);
    // Set before the panel is made, which marks thumbnail 1 from it. The callback returns false,
    // as for a background that cannot be loaded, and a tap then has to leave the byte, the mark
    // and the panel as they were.
    CGStorageData::Instance()->GameData()[3] = 1;
    CChooseBackgrounds* panel = CChooseBackgrounds::Create(16, 0, [](int) { return false; });
    director->getRunningScene()->addChild(panel);
    panel->setPosition(ve::Vec2(0, 550));
    Step();
    Tap(460, 550);  // thumbnail 2
    EXPECT_EQ(CGStorageData::Instance()->GameData()[3], 1);
    EXPECT_TRUE(panel->GetFrames()[1]->IsActive());
    EXPECT_FALSE(panel->GetFrames()[2]->IsActive());
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(PlaySceneBase, ABackgroundInTheWritableFolderWinsAndAFailedOneKeepsThePrevious)
{
    ASSERT_EQ(Help::CreateDir(dir.file("BackgroundL")), 0);
    ve::Image small;
    ASSERT_TRUE(
        small.initWithPixels(ui_test::Solid(64, 48, ve::Color4B(0, 0, 255, 255)), 64, 48, ve::PixelFormat::RGBA8888));
    // The sizes tell the source: the copy in the writable folder is 64 x 48, the asset 960 x 960.
    // Both files are written before Show, which loads background 4 straight away.
    ASSERT_TRUE(small.saveToFile(dir.file("BackgroundL/play_background4.jpg")));
    ASSERT_TRUE(testsupport::WriteRaw(dir.file("BackgroundL/play_background0.jpg"), std::string("no picture")));
    TestPlayScene* play = Show(false, 4);
    EXPECT_EQ(play->GetBackgroundSprite()->getTextureRect().size, ve::Size(64, 48));
    EXPECT_TRUE(play->SetBackground(0)) << "a broken copy falls back to the asset";
    EXPECT_EQ(play->GetBackgroundSprite()->getTextureRect().size, ve::Size(960, 960));
    ve::SpriteFrame* shown = play->GetBackgroundSprite()->getSpriteFrame();
    EXPECT_FALSE(play->SetBackground(16));
    EXPECT_EQ(play->GetBackgroundSprite()->getSpriteFrame(), shown);
}

TEST_F(PlaySceneBase, FrameColours)
{
    // Kinds 1 to 7 have a colour each; 0 and 8 lie outside and give opaque black.
    const struct {
        int kind, r, g, b;
    } rows[] = {{1, 255, 255, 255}, {2, 255, 0, 0},   {3, 0, 255, 0}, {4, 0, 0, 255}, {5, 255, 255, 0},
                {6, 0, 255, 255},   {7, 255, 0, 255}, {0, 0, 0, 0},   {8, 0, 0, 0}};
    for (const auto& r : rows) {
        const ve::Color4B c = CPlaySceneBase::GetFrameColor(static_cast<uint8_t>(r.kind));
        EXPECT_EQ(c, ve::Color4B(r.r, r.g, r.b, 255)) << "kind " << r.kind;
    }
}

}  // namespace

namespace {

// The portrait design area, 640 x 960, shown one to one.
class PlaySceneBasePortrait : public play_scene_test::PlaySceneTest {
protected:
    // The base set-up comes first, then the setting and the running scene are switched to
    // portrait, so that play scenes shown by the test lay themselves out for 640 x 960.
    void SetUp() override
    {
        PlaySceneTest::SetUp();
        ui_test::LandscapeSetting() = false;
        testsupport::RunSceneShownOneToOne(640, 960);
        Step();
    }
};

TEST_F(PlaySceneBasePortrait, MenuGroupsFormARowAndTheChooserAndInfoBarMove)
{
    TestPlayScene* play = Show();
    ASSERT_EQ(play->GetGroups().size(), 2u);
    // The row starts at the anchor (30, 930) and goes right in steps of 60, where landscape goes
    // down by 60.
    EXPECT_EQ(play->GetGroups()[0].main->getPosition(), ve::Vec2(30, 930));
    EXPECT_EQ(play->GetGroups()[1].main->getPosition(), ve::Vec2(90, 930));
    EXPECT_EQ(play->GetGroups()[1].subs[1]->getPosition(), ve::Vec2(172, 860));
    EXPECT_EQ(play->GetInfoBar()->getPositionX(), 370.0f);
    EXPECT_EQ(play->GetBoard()->getPosition(), ve::Vec2(320, 480));
    play->OnSetBackground(nullptr);
    EXPECT_EQ(play->GetChooser()->getPosition(), ve::Vec2(0, 830));
    EXPECT_EQ(play->GetChooser()->GetFrames()[1]->getPositionX(), 240.0f);

    // ShowWin moves the information bar and adds two items placed evenly around the middle, 320 -
    // 170 and 320 + 170. The picture's position is measured inside the board, so its centre starts
    // from half the board's height.
    play->ShowWin();
    EXPECT_EQ(play->GetInfoBar()->getPosition(), ve::Vec2(520, 828));
    ASSERT_EQ(play->GetWinItems().size(), 2u);
    EXPECT_EQ(play->GetWinItems()[0]->getPosition(), ve::Vec2(150, 154));
    EXPECT_EQ(play->GetWinItems()[1]->getPosition(), ve::Vec2(490, 154));
    const ve::Rect& frame = play->GetFrameRect();
    EXPECT_FLOAT_EQ(play->GetFrameNode()->getPosition().y, play->GetBoardRect().size.height / 2 + 20)
        << "the picture moves 20 up, " << frame.size.height;
}

}  // namespace
