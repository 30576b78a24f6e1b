// The jigsaw options dialog: check marks and the arrangement frame by the
// settings bytes, presses changing the bytes at once, and the storage file
// written once, when the dialog closes.
#include <string>

#include "data/CGStorageData.h"
#include "engine/scene/Sprite.h"
#include "screens/CJigsawOptionDialog.h"
#include "screens/CLevelScene.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/CMenuItemFrame.h"

namespace {

using namespace screens_test;

// Points the shared storage at a file in the test's folder and counts the writes to it, so a test
// can tell a byte changed in memory from one saved to disk.
class JigsawOptionDialogTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        CGStorageData* storage = CGStorageData::Instance();
        storage->Reset();
        storage->SetFileName((X() + "save.dat").c_str());
        // Comes after the reset and the new name, so the storage starts with nothing waiting to be
        // written.
        storage->SetDirty(false);
        // The hook sees each write and counts only those to the save file. Returning -1 lets the
        // write go through, which the test that loads the file again relies on.
        Help::SetWriteFaultHook([this](const std::string& path, size_t) {
            if (path == X() + "save.dat") ++writes;
            return -1L;
        });
    }
    void TearDown() override
    {
        // The hook holds the fixture's pointer, so it is removed before the fixture goes.
        Help::SetWriteFaultHook(nullptr);
        CGStorageData::Instance()->SetFileName("");
        ScreenFixture::TearDown();
    }
    CJigsawOptionDialog* Open()
    {
        auto* dialog = new CJigsawOptionDialog(scene);
        dialog->autorelease();
        Run(0.6f);  // past the fade-in
        return dialog;
    }
    static std::string Marks(CJigsawOptionDialog* dialog)
    {
        // One character for each row from the top, so ".x.xxx." means that rows 1, 3, 4 and 5 are
        // checked.
        std::string marks;
        for (int row = 0; row < CJigsawOptionDialog::kRows; ++row)
            marks += dialog->GetCheckMark(row)->isVisible() ? 'x' : '.';
        return marks;
    }
    static int Selected(CJigsawOptionDialog* dialog)
    {
        int selected = -1;
        for (int k = 0; k < CJigsawOptionDialog::kArrangements; ++k) {
            // Gives the index of the single visible frame, -1 if there is none and -2 if there are
            // several, so two frames at once cannot pass for a valid choice.
            if (dialog->GetSelectionFrame(k)->isVisible()) selected = selected == -1 ? k : -2;
        }
        return selected;
    }
    // A reference to the live block, so a press shows in it without a new read.
    CGameData& Block() { return CGStorageData::Instance()->GameData(); }

    int writes = 0;
};

TEST_F(JigsawOptionDialogTest, PressesChangeBytesAtOnceAndTheFileIsWrittenOnceOnClose)
{
    CJigsawOptionDialog* dialog = Open();
    EXPECT_EQ(Marks(dialog), ".x.xxx.") << "a fresh install: snap, lines, large board and time on";
    EXPECT_EQ(Selected(dialog), 1) << "rearrange_a";

    CMenuItemFrame* autoScroll = dialog->GetRowItem(0);
    // The row's position is relative to its parent, while Tap takes scene coordinates.
    const ve::Vec2 at = autoScroll->getParent()->convertToWorldSpace(autoScroll->getPosition());
    Tap(at.x, at.y);
    EXPECT_EQ(Block()[7], 1) << "a tap on the row";
    Tap(at.x, at.y);
    EXPECT_EQ(Block()[7], 0) << "pressed twice, the byte is back";
    dialog->OnPieceLines(nullptr);
    EXPECT_EQ(Block()[8], 1);
    dialog->OnShowGrayLayer(nullptr);
    EXPECT_EQ(Block()[13], 1);
    // Row 3 has lost its mark and row 6 has gained one, although both bytes went from 0 to 1: byte
    // 8 works in reverse, and 1 there means that the lines are off.
    EXPECT_EQ(Marks(dialog), ".x..xxx");
    dialog->OnRearrange5(nullptr);
    dialog->OnRearrange5(nullptr);
    EXPECT_EQ(Selected(dialog), 3) << "a selected button stays selected";
    EXPECT_EQ(Block()[9], 3);
    EXPECT_EQ(writes, 0) << "nothing is written while the dialog is open";

    dialog->OnButton1(nullptr);  // "Ok"
    Run(0.6f);
    EXPECT_EQ(writes, 1);
    // A separate object loads the file, so the values checked are those on disk and not those
    // still in memory.
    CGStorageData stored;
    stored.SetFileName((X() + "save.dat").c_str());
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(stored.GameData()[8], 1);
    EXPECT_EQ(stored.GameData()[13], 1);
    EXPECT_EQ(stored.GameData()[9], 3);
    EXPECT_EQ(stored.GameData()[7], 0);

    Open();
    BackKey();
    Run(0.6f);
    // Nothing was pressed this time, so closing writes the file even when no byte has changed.
    EXPECT_EQ(writes, 2) << "the back key closes and writes once too";
}

TEST_F(JigsawOptionDialogTest, AnArrangementOfFourOrMoreOpensAsTheSecondButton)
{
    // There are buttons for 0 to 3 only. A larger value is replaced by 1 when the dialog opens, in
    // the byte as well as on screen, before anything is pressed.
    Block()[9] = 9;
    CJigsawOptionDialog* dialog = Open();
    EXPECT_EQ(Selected(dialog), 1);
    EXPECT_EQ(Block()[9], 1);
}

TEST_F(JigsawOptionDialogTest, OverTheLevelScreen)
{
    CGData::Instance().SetMode(0);
    PackageInfo sea;
    sea.name = "Sea_and_Sky";
    sea.count = 12;
    sea.hd = 1;
    CGData::Instance().SetPackage(sea);
    CGData::Instance().SetLevel(2);
    auto* level = new CLevelScene(&recorder);
    level->autorelease();
    Show(level);
    level->OnOptions(nullptr);
    Run(0.6f);
    Screenshot("jigsaw_options");
    // The drag is aimed at the level screen underneath; its level stays at 2 because the dialog
    // takes the touch first.
    Drag(235, 340, -60, 0);
    EXPECT_EQ(level->GetCurrent(), 2) << "the open dialog takes every touch";
}

}  // namespace
