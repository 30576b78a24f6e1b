// The level screen: records and the piece-count slider of each mode, Start
// setting the current choice, swipes and taps on the picture, the mode
// switches, and erasing and replacing own pictures.
#include <string>

#include "data/CGPuzzlesData.h"
#include "data/CGStorageData.h"
#include "data/GData.h"
#include "data/InprogressMgr.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "play/base/CInfoBar.h"
#include "screens/CLevelScene.h"
#include "shell/CSceneMgr.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/CLabel.h"
#include "ui/CMenuItemFrame.h"
#include "ui/CSliderBar.h"

namespace {

using namespace screens_test;

// Both singletons used here, the records manager and the storage, outlive a test, so SetUp and
// TearDown put them into a known state. The tests build on the helpers in a fixed order: write
// bytes and records, call Choose(), then Level(), because the screen takes over what it finds when
// it is made.
class LevelSceneTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        CGPuzzlesDataMgr::Instance()->Close();
        CGStorageData* storage = CGStorageData::Instance();
        storage->Reset();
        storage->SetFileName((X() + "save.dat").c_str());
        storage->SetDirty(false);
        // The hint is shown once per run of the program, not once per screen. Without this line
        // the hint test would depend on which test opened a grid mode before it.
        CLevelScene::ForgetModeHintForTesting();
    }
    void TearDown() override
    {
        // Records are closed and the storage is taken off save.dat before the base class tears
        // down, so neither singleton keeps hold of this test's files.
        CGPuzzlesDataMgr::Instance()->Close();
        CGStorageData::Instance()->SetFileName("");
        ScreenFixture::TearDown();
    }

    static PackageInfo Shipped()
    {
        PackageInfo sea;
        sea.name = "Sea_and_Sky";
        sea.count = 12;
        sea.hd = 1;
        return sea;
    }
    // A downloaded package without small pictures: picture 1 is 600 x 600,
    // picture 2 only 300 x 300, picture 3 missing.
    PackageInfo Plain()
    {
        PackageInfo plain;
        plain.name = "Plain";
        plain.location = "sdcard";
        plain.count = 3;
        MakeDir(X() + "Plain");
        // EXPECT and not ASSERT, because gtest's fatal assertions only compile in functions
        // returning void, and this one returns the package.
        EXPECT_TRUE(WriteJpeg(X() + "Plain/1.jpg", 600, 600, 200, 120, 40));
        EXPECT_TRUE(WriteJpeg(X() + "Plain/2.jpg", 300, 300, 40, 120, 200));
        return plain;
    }
    // n own pictures (photo and small copy), each a colour of its own.
    void OwnPictures(int n)
    {
        MakeDir(X() + "OwnPicture");
        for (int i = 1; i <= n; ++i) {
            // The red part tells the pictures apart: 60, 120 and 180 for n = 3. From i = 5 on the
            // product no longer fits a byte and wraps, 300 becoming 44.
            const auto c = static_cast<unsigned char>(60 * i);
            ASSERT_TRUE(WriteJpeg(X() + "OwnPicture/" + std::to_string(i) + ".zjg", 1200, 1200, c, 200, 90));
            ASSERT_TRUE(WriteJpeg(X() + "OwnPicture/s" + std::to_string(i) + ".zjg", 450, 450, c, 200, 90));
        }
    }
    // The current choice, as the package screen leaves it.
    void Choose(int mode, const PackageInfo& package, int picture)
    {
        CGData& choice = CGData::Instance();
        choice.SetMode(mode);
        choice.SetPackage(package);
        choice.SetLevel(picture);
        // Choose() leaves paramEx at 0, so a test that wants another starting value has to set it
        // after this call.
        choice.SetParamEx(0);
    }
    // Writes one record straight to the package's file. The picture counts from 1 and the table's
    // rows from 0, so picture 3 in slot 3 lands in Moves(2, 3). The slot is the slider's index,
    // not the number of pieces.
    void Record(const PackageInfo& package, int mode, int picture, int slot, int moves, int seconds)
    {
        // The manager has to let go of its records first, otherwise a screen opened later could be
        // served from the ones it already holds instead of from this file.
        CGPuzzlesDataMgr::Instance()->Close();
        MakeDir(package.GetSaveDirName());
        CGPuzzlesData records(package);
        // Loading before writing keeps what earlier calls stored: OwnLevelTest::SetUp records
        // three pictures of one package, one call after the other.
        records.Load();
        records.Table(mode).Moves(picture - 1, slot) = moves;
        records.Table(mode).Seconds(picture - 1, slot) = seconds;
        ASSERT_TRUE(records.Save());
    }
    // The screen as the scene manager's factory makes it, running.
    CLevelScene* Level()
    {
        // The screen gets the address of the fixture's recorder. Assigning a new SceneRecorder to
        // it therefore clears the same object in place, and screens made before or after still
        // report to it.
        auto* level = new CLevelScene(&recorder);
        level->autorelease();
        return Show(level);
    }
    // The saved bytes, open to writing. Each mode has its own stretch starting at 32 * mode: the
    // first byte is the piece-count index, and the next one holds the switch in modes 0 and 2,
    // hence bytes 1 and 65. Byte 2 is the shape style of mode 0.
    CGameData& Block() { return CGStorageData::Instance()->GameData(); }
};

// The side is the slider's index plus 3 in every mode: index 3 gives 6 and a label of 36, index 7
// gives 10 and a label of 100. Mode 2 starts from a stored 9, which is cut to its maximum 5, so
// side 8 and label 64.
TEST_F(LevelSceneTest, EachModesSliderRangeSideAndRecord)
{
    struct Row {
        int mode;
        uint8_t stored;  // the mode's piece-count byte
        int max, index, side;
    };
    const Row rows[] = {
        {0, 3, 21, 3, 6},
        {1, 1, 7, 1, 4},
        {2, 9, 5, 5, 8},  // a damaged byte above the mode's range is clamped
        {3, 7, 7, 7, 10},
    };
    for (const Row& row : rows) {
        Block()[32 * row.mode] = row.stored;
        // The record goes to the clamped index, so for mode 2 it is slot 5 and not 9. No row uses
        // index 0, which leaves that slot empty for the check further down.
        Record(Shipped(), row.mode, 3, row.index, 42, 75);
        Choose(row.mode, Shipped(), 3);
        CLevelScene* level = Level();

        EXPECT_EQ(level->GetSlider()->GetMin(), 0) << "mode " << row.mode;
        EXPECT_EQ(level->GetSlider()->GetMax(), row.max) << "mode " << row.mode;
        EXPECT_EQ(level->GetSlider()->GetVal(), row.index) << "mode " << row.mode;
        EXPECT_EQ(level->GetPieceLabel()->GetVal(), row.side * row.side) << "mode " << row.mode;
        EXPECT_EQ(CGData::Instance().GetPieceCount(), row.side) << "mode " << row.mode;
        ASSERT_TRUE(level->GetRecordBar()->isVisible()) << "mode " << row.mode;
        EXPECT_EQ(level->GetRecordBar()->GetSteps(), 42);
        // 75 seconds are one minute and 15 seconds. The hour is padded with a space, so the
        // expected text starts with one.
        EXPECT_EQ(level->GetRecordBar()->GetTimeString(), " 0:01:15");

        // SetVal() moves the slider, and UpdatePieceCount() then carries the index to the label,
        // the record bar, the mode's byte and the current choice. Both calls are needed before the
        // checks.
        level->GetSlider()->SetVal(0);
        level->UpdatePieceCount();
        EXPECT_FALSE(level->GetRecordBar()->isVisible()) << "no record at 3 x 3: mode " << row.mode;
        EXPECT_EQ(level->GetPieceLabel()->GetVal(), 9);
        EXPECT_EQ(Block()[32 * row.mode], 0) << "the slider's index is kept in the mode's byte";
        EXPECT_EQ(CGData::Instance().GetPieceCount(), 3);
        if (row.mode == 0) {
            // Back to the index that has a record, so that the picture taken shows the record bar
            // as well.
            level->GetSlider()->SetVal(row.index);
            level->UpdatePieceCount();
            Screenshot("level_jigsaw");
        }
        if (row.mode == 2) Screenshot("level_slider");
    }
}

TEST_F(LevelSceneTest, StartSetsTheChoiceThenOpensThePlayScene)
{
    struct Row {
        int mode;
        int byte;  // the switch copied into paramEx, -1 for none
        int paramEx;
        int side;  // of the fresh piece-count byte
    };
    // The 7 is a marker set before Start. Modes 0 and 2 overwrite it with their switch byte, here
    // 1, while modes 1 and 3 have no such switch and must leave it alone.
    const Row rows[] = {{0, 1, 1, 6}, {1, -1, 7, 4}, {2, 65, 1, 3}, {3, -1, 7, 5}};
    for (const Row& row : rows) {
        // The reset comes before the switch is set, since it would wipe it. It also brings back
        // the default piece counts, which give the sides 6, 4, 3 and 5 in the table.
        Block().Reset();
        if (row.byte >= 0) Block()[row.byte] = 1;
        Choose(row.mode, Shipped(), 4);
        CGData::Instance().SetParamEx(7);
        recorder = SceneRecorder();
        CLevelScene* level = Level();
        // The choice says picture 4 and the screen moves on to 5. A Start that passed on the
        // picture it was opened with would be caught by the level check below.
        Drag(235, 340, -60, 0);  // to picture 5
        ASSERT_EQ(level->GetCurrent(), 5) << "mode " << row.mode;
        ASSERT_TRUE(level->GetStartItem()->isEnabled());
        level->OnStart(nullptr);

        EXPECT_EQ(recorder.id, CSceneMgr::kPlay) << "mode " << row.mode;
        const CGData& choice = CGData::Instance();
        EXPECT_EQ(choice.GetMode(), row.mode);
        EXPECT_EQ(choice.GetPackage().name, "Sea_and_Sky");
        EXPECT_EQ(choice.GetLevel(), 5);
        EXPECT_EQ(choice.GetPieceCount(), row.side);
        EXPECT_EQ(choice.GetParamEx(), row.paramEx) << "mode " << row.mode;
    }
}

// Dragging left goes to the next picture and right to the previous one. The step needs more than
// 10 units: 11 turns the page, exactly 10 still counts as a tap and opens the picker. A longer
// drag past either end does neither, so picture 1 dragged by 30 stays and no scene is reported.
TEST_F(LevelSceneTest, SwipesStepThroughThePicturesAndATapOpensThePicker)
{
    struct Row {
        int from;
        float dx;
        int to;       // the picture shown after the release
        int sceneId;  // -1: the screen stays
    };
    const Row rows[] = {
        {4, -11, 5, -1},
        {4, 11, 3, -1},
        {1, 30, 1, -1},     // right on the first springs back
        {12, -30, 12, -1},  // left on the last springs back
        {4, -10, 4, CSceneMgr::kSelect},
        {4, 10, 4, CSceneMgr::kSelect},  // 10 units are a tap: the picker
    };
    for (const Row& row : rows) {
        Choose(0, Shipped(), row.from);
        recorder = SceneRecorder();
        CLevelScene* level = Level();
        Began(235, 340);
        Moved(235 + row.dx, 340);
        // Checked between the move and the release, as the release puts the picture back into the
        // frame.
        EXPECT_FLOAT_EQ(level->GetPicture()->getPositionX(), 235 + row.dx) << "the picture follows the finger";
        Ended(235 + row.dx, 340);
        EXPECT_EQ(level->GetCurrent(), row.to) << "from " << row.from << " by " << row.dx;
        EXPECT_EQ(CGData::Instance().GetLevel(), row.to);
        // Only asked of rows that keep the screen; after a tap the picker has been requested and
        // the resting place does not matter.
        if (row.sceneId < 0) EXPECT_FLOAT_EQ(level->GetPicture()->getPositionX(), 235) << "back in the frame at once";
        EXPECT_EQ(recorder.id, row.sceneId) << "from " << row.from << " by " << row.dx;
    }
    Choose(0, Shipped(), 4);
    recorder = SceneRecorder();
    CLevelScene* level = Level();
    Drag(600, 600, -100, 0);
    EXPECT_EQ(level->GetCurrent(), 4) << "a touch outside the frame and the slider is ignored";
    EXPECT_EQ(recorder.count, 0);
}

TEST_F(LevelSceneTest, TheDailyPackageOnlyOffersTheSlider)
{
    PackageInfo daily = Shipped();
    // Only the name differs from Shipped(), so the name alone is what turns off the swipes and the
    // picker.
    daily.name = "Daily";
    Choose(0, daily, 2);
    CLevelScene* level = Level();
    // The same drag and tap that change the picture and open the picker in an ordinary package.
    // Here they must leave picture 2 in place and report nothing.
    Drag(235, 340, -60, 0);
    Tap(235, 340);
    EXPECT_EQ(level->GetCurrent(), 2);
    EXPECT_EQ(recorder.count, 0);
    const int before = level->GetSlider()->GetVal();
    Tap(710 + 150, 370);
    EXPECT_GT(level->GetSlider()->GetVal(), before) << "the slider still takes its touches";
    EXPECT_EQ(level->GetPieceLabel()->GetVal(),
              CGData::Instance().GetPieceCount() * CGData::Instance().GetPieceCount());
}

// Two different guards are covered. A picture of the wrong size is shown and refused only when
// Start runs, with a message. A missing picture leaves no sprite at all and disables Start
// beforehand.
TEST_F(LevelSceneTest, APictureThatIsNotSixHundredSquareCannotStart)
{
    const PackageInfo plain = Plain();
    Choose(1, plain, 2);
    CLevelScene* level = Level();
    ASSERT_NE(level->GetPicture(), nullptr);
    level->OnStart(nullptr);
    EXPECT_EQ(recorder.count, 0);
    EXPECT_EQ(Sent("Invalid picture, please redownload the image set"), 1);

    Drag(235, 340, -60, 0);  // picture 3 is missing
    EXPECT_EQ(level->GetCurrent(), 3);
    EXPECT_EQ(level->GetPicture(), nullptr);
    EXPECT_TRUE(level->GetStartItem()->isVisible());
    EXPECT_FALSE(level->GetStartItem()->isEnabled()) << "no picture, no start";

    // Two drags to the right lead from picture 3 over 2 to 1, the only one of the three that can
    // start.
    Drag(235, 340, 60, 0);
    Drag(235, 340, 60, 0);
    ASSERT_EQ(level->GetCurrent(), 1);
    level->OnStart(nullptr);
    EXPECT_EQ(recorder.id, CSceneMgr::kPlay) << "a 600 x 600 picture starts";
}

TEST_F(LevelSceneTest, AnHDPackageWithoutSmallPictureMakesItFromTheFullOne)
{
    PackageInfo hd;
    hd.name = "Big";
    hd.location = "sdcard";
    hd.count = 1;
    hd.hd = 1;
    MakeDir(X() + "Big");
    ASSERT_TRUE(WriteJpeg(X() + "Big/1.jpg", 1200, 1200, 90, 160, 220));
    Choose(0, hd, 1);
    CLevelScene* level = Level();
    ASSERT_NE(level->GetPicture(), nullptr);
    EXPECT_FLOAT_EQ(level->GetPicture()->getContentSize().width, 450);
    // The small picture is read back from disk, because the sprite on the screen alone would not
    // show that the file was written.
    ve::Image small;
    ASSERT_TRUE(small.initWithImageFile(X() + "Big/s1.jpg")) << "kept for the next time";
    EXPECT_EQ(small.getWidth(), 450);
    EXPECT_TRUE(level->GetStartItem()->isEnabled());
}

// The styles go 1, 2, 3, 5 and back to 1, so the button never arrives at 4. A 4 already in the
// storage is still accepted and continues with 5, while a 0 is turned into 1 as soon as the screen
// opens.
TEST_F(LevelSceneTest, ShapeStylesCycleAndTheSwitchesAreStoredAtOnce)
{
    Block()[2] = 0;
    Choose(0, Shipped(), 1);
    CLevelScene* level = Level();
    EXPECT_EQ(Block()[2], 1) << "style 0 opens as 1";
    for (int expected : {2, 3, 5, 1}) {
        level->OnChangeShapes(nullptr);
        EXPECT_EQ(Block()[2], expected);
    }
    // A second storage object reads save.dat on its own. Checking Block() would only prove the
    // change in memory.
    CGStorageData check;
    check.SetFileName((X() + "save.dat").c_str());
    ASSERT_TRUE(check.Load()) << "the storage file is written";
    EXPECT_EQ(check.GameData()[2], 1);

    EXPECT_FALSE(level->GetCheckMark()->isVisible());
    level->OnTogglePieceRotation(nullptr);
    EXPECT_TRUE(level->GetCheckMark()->isVisible());
    EXPECT_EQ(CGData::Instance().GetParamEx(), 1);
    // This object holds its own copy of the bytes, so it has to load again after each change to
    // see the new state of the file.
    ASSERT_TRUE(check.Load());
    EXPECT_EQ(check.GameData()[1], 1);

    Block()[2] = 4;
    level = Level();
    level->OnChangeShapes(nullptr);
    EXPECT_EQ(Block()[2], 5) << "a stored 4 is kept and goes on to 5";

    Choose(2, Shipped(), 1);
    level = Level();
    level->OnToggleSn(nullptr);
    EXPECT_TRUE(level->GetCheckMark()->isVisible());
    EXPECT_EQ(CGData::Instance().GetParamEx(), 1);
    ASSERT_TRUE(check.Load());
    EXPECT_EQ(check.GameData()[65], 1);
}

TEST_F(LevelSceneTest, TheModeHintIsShownOncePerRunInTheGridModes)
{
    const char* hint = "You choose slider puzzle";
    Choose(0, Shipped(), 1);
    Level();
    Choose(2, Shipped(), 1);
    Level();
    // The second visit to mode 2 is the point of the test: it must add no further message.
    Level();
    EXPECT_EQ(Sent(hint), 1);
    // The shorter text would also count a hint worded for another mode, so a total of 1 shows that
    // opening mode 0 sent none.
    EXPECT_EQ(Sent("You choose"), 1) << "not in the classic jigsaw";
}

// Three own pictures where picture n has n moves in slot 3. The number of moves thus tells which
// picture a record came from after the numbers have shifted.
class OwnLevelTest : public LevelSceneTest {
protected:
    void SetUp() override
    {
        LevelSceneTest::SetUp();
        OwnPictures(3);
        PackageInfo own = PackageInfo::GalleryPackage();
        for (int n = 1; n <= 3; ++n) Record(own, 0, n, 3, n, 10 * n);
        ASSERT_TRUE(WriteRaw(X() + "OwnPicture/0_0_6_2.sav", "game"));
        // A saved game consists of its file and its entry in this list. The erase test expects
        // both to be gone, so both have to exist here.
        CInprogressMgr::Instance()->Add(0, InprogressData(0, 6, 2, 30, "OwnPicture"));
        Choose(0, own, 2);
    }
    // Reads the records from the file into a fresh object, past the manager the screen works with.
    // It therefore shows only what has really been saved.
    CGPuzzlesData Stored()
    {
        CGPuzzlesData stored(PackageInfo::GalleryPackage());
        EXPECT_TRUE(stored.Load());
        return stored;
    }
};

// Erasing picture 2 of 3 moves picture 3 down to number 2 along with its record. The number shown
// stays 2, and row 1 of the table changes from 2 moves to 3.
TEST_F(OwnLevelTest, ErasingShowsTheNextPictureWithItsRecordsSavedAndRecounted)
{
    CLevelScene* level = Level();
    ASSERT_EQ(level->GetPackage().TotalCount(), 3);
    ASSERT_NE(level->GetAddItem(), nullptr);
    Screenshot("level_own_pictures");

    level->OnRemoveOwnImage(nullptr);

    EXPECT_EQ(level->GetCurrent(), 2);
    EXPECT_EQ(level->GetPackage().TotalCount(), 2);
    EXPECT_EQ(CGData::Instance().GetPackage().TotalCount(), 2) << "the current choice is recounted too";
    EXPECT_EQ(CGData::Instance().GetMaxLevel(), 2);
    EXPECT_EQ(level->GetRecordBar()->GetSteps(), 3) << "the former picture 3 with its own record";
    EXPECT_EQ(Stored().Table(0).Moves(1, 3), 3) << "the moved records are saved at once";
    EXPECT_FALSE(Exists(X() + "OwnPicture/0_0_6_2.sav"));
    std::vector<InprogressData> games;
    CInprogressMgr::Instance()->GetList(0, games, 0);
    EXPECT_TRUE(games.empty());
    EXPECT_TRUE(level->GetStartItem()->isEnabled());
}

TEST_F(OwnLevelTest, ReplacingClearsNothingBeforeANewPhotoExists)
{
    CLevelScene* level = Level();
    level->OnReplaceOwnImage(nullptr);
    EXPECT_EQ(recorder.id, CSceneMgr::kFile) << "the file browser";
    EXPECT_EQ(CGData::Instance().GetLevel(), 2) << "the new photo goes to the current number";
    // The player cancels in the browser and comes back.
    EXPECT_EQ(Stored().Table(0).Moves(1, 3), 2);
    EXPECT_TRUE(Exists(X() + "OwnPicture/0_0_6_2.sav"));
    EXPECT_TRUE(Exists(X() + "OwnPicture/2.zjg"));
    recorder = SceneRecorder();
    level = Level();
    EXPECT_EQ(level->GetRecordBar()->GetSteps(), 2);
}

TEST_F(OwnLevelTest, AddingTakesTheNextNumberAndErasingTheLastLeavesAnEmptyFrame)
{
    CLevelScene* level = Level();
    level->OnAddOwnImage(nullptr);
    EXPECT_EQ(recorder.id, CSceneMgr::kFile);
    // One past the three existing pictures. The number is only set in the current choice; no
    // picture is added yet.
    EXPECT_EQ(CGData::Instance().GetLevel(), 4);

    Choose(0, PackageInfo::GalleryPackage(), 1);
    recorder = SceneRecorder();
    level = Level();
    // Each erase pulls the next picture down to number 1, so staying on that number empties the
    // package in three rounds.
    for (int i = 0; i < 3; ++i) level->OnRemoveOwnImage(nullptr);
    EXPECT_EQ(level->GetPackage().TotalCount(), 0);
    EXPECT_EQ(level->GetPicture(), nullptr);
    EXPECT_FALSE(level->GetEraseItem()->isVisible());
    EXPECT_FALSE(level->GetReplaceItem()->isVisible());
    EXPECT_FALSE(level->GetStartItem()->isEnabled());
    // The same spot opens the picker when a picture is shown; with nothing to pick from it leads
    // to the file browser instead.
    Tap(235, 340);
    EXPECT_EQ(recorder.id, CSceneMgr::kFile) << "a tap on the empty frame adds the first picture";
}

}  // namespace
