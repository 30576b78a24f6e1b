/*
 * Pins the layout of the play-option bytes in CGameData and the rules by which PlayOptions reads
 * and writes them. One table lists the bytes with their defaults; the tests compare a fresh
 * record, the byte numbers of each mode and the piece-count limits against it. Tests that change
 * bytes start from their own CGameData, so no value carries over between them. The side table
 * tested here links a stored index to the pieces per side.
 */
#include <gtest/gtest.h>

#include "data/CGStorageData.h"
#include "play/base/PlayOptions.h"

namespace {

// One play-option byte: where it is, what a fresh record holds, and the
// largest value its reader accepts (a switch: 1).
struct OptionByte {
    int byte;
    const char* meaning;
    int defaultValue;
    // Compared with the code only for the piece-count bytes 0, 32, 64 and 96, through MaxIndex.
    int largest;
};

// Each mode owns a block of 32 bytes: mode 0 starts at 0, mode 1 at 32, mode 2 at 64 and mode 3 at
// 96.
const OptionByte kOptionBytes[] = {
    {0, "jigsaw piece-count index", 3, 21},
    {1, "jigsaw piece rotation", 0, 1},
    {2, "jigsaw shape style (0 reads as 1)", 0, 5},
    {3, "jigsaw background", 0, 15},
    {4, "jigsaw snap into place", 1, 1},
    {5, "jigsaw tap to drag", 0, 1},
    {7, "jigsaw auto scroll", 0, 1},
    {8, "jigsaw piece lines hidden", 0, 1},
    {9, "jigsaw start arrangement", 1, 3},
    {10, "jigsaw board size", 0, 1},
    {11, "jigsaw tool bar hidden", 0, 1},
    {12, "jigsaw time hidden", 0, 1},
    {13, "jigsaw gray layer", 0, 1},
    {32, "switch piece-count index", 1, 7},
    {33, "switch piece frames", 0, 1},
    {34, "switch background", 0, 15},
    {35, "switch frame colour", 1, 7},
    {64, "slider piece-count index", 0, 5},
    {65, "slider sequence numbers", 0, 1},
    {66, "slider piece frames", 0, 1},
    {67, "slider background", 0, 15},
    {68, "slider frame colour", 1, 7},
    {96, "rotation piece-count index", 2, 7},
    {97, "rotation piece frames", 0, 1},
    {98, "rotation background", 0, 15},
    {99, "rotation frame colour", 1, 7},
};

TEST(PlayOptions, AFreshRecordHoldsTheDefaultOfEveryOptionByteAndZeroElsewhere)
{
    CGameData block;
    for (const OptionByte& o : kOptionBytes) EXPECT_EQ(block[o.byte], o.defaultValue) << o.meaning;
    // Bytes missing from the table must start at 0, byte 6 for one, so a new default needs a row
    // above.
    for (int b = 0; b < CGameData::kDefaultedBytes; ++b) {
        bool listed = false;
        for (const OptionByte& o : kOptionBytes) listed = listed || o.byte == b;
        if (!listed) {
            EXPECT_EQ(block[b], 0) << "byte " << b;
        }
    }
}

TEST(PlayOptions, ByteNumbersOfEachModeAgreeWithTheTable)
{
    const struct {
        int mode, pieceCount, background, frameShown, frameColour;
    } rows[] = {{0, 0, 3, -1, -1}, {1, 32, 34, 33, 35}, {2, 64, 67, 66, 68}, {3, 96, 98, 97, 99}, {4, -1, -1, -1, -1}};
    // -1 stands for no such byte: mode 0 has no frame options and mode 4 has none of the four.
    for (const auto& r : rows) {
        EXPECT_EQ(PlayOptions::PieceCountByte(r.mode), r.pieceCount) << "mode " << r.mode;
        EXPECT_EQ(PlayOptions::BackgroundByte(r.mode), r.background) << "mode " << r.mode;
        EXPECT_EQ(PlayOptions::FrameShownByte(r.mode), r.frameShown) << "mode " << r.mode;
        EXPECT_EQ(PlayOptions::FrameColourByte(r.mode), r.frameColour) << "mode " << r.mode;
    }
    for (const OptionByte& o : kOptionBytes)
        if (o.byte % 32 == 0) {
            EXPECT_EQ(PlayOptions::MaxIndex(o.byte / 32), o.largest) << o.meaning;
        }
}

TEST(PlayOptions, SideTableAndRecordSlots)
{
    // Sides rise by 1 up to 14, by 2 from there to 28 and by 4 from 28 to 40, so side - 3 gives
    // the index only up to 14.
    const int sides[22] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 40};
    for (int i = 0; i < 22; ++i) {
        EXPECT_EQ(PlayOptions::SideOfIndex(i), sides[i]) << "index " << i;
        EXPECT_EQ(PlayOptions::SlotOfSide(sides[i]), i) << "side " << sides[i];
    }
    EXPECT_EQ(PlayOptions::SideOfIndex(-1), 3);
    EXPECT_EQ(PlayOptions::SideOfIndex(22), 40);
    // Sides in the gaps, or outside the table, fall back to slot 0, which is also the slot of side
    // 3.
    for (int side : {15, 17, 30, 34, 38, 41, 0}) EXPECT_EQ(PlayOptions::SlotOfSide(side), 0) << "side " << side;
}

TEST(PlayOptions, AFreshInstallOpensEachModeAtItsDefaultSide)
{
    CGameData block;
    // The default indexes 3, 1, 0 and 2 looked up in the side table.
    const int sides[4] = {6, 4, 3, 5};
    for (int mode = 0; mode < 4; ++mode) EXPECT_EQ(PlayOptions::Side(block, mode), sides[mode]) << "mode " << mode;
}

TEST(PlayOptions, APieceCountIndexAboveTheModesRangeIsClampedAndWrittenBack)
{
    for (int mode = 0; mode < 4; ++mode) {
        CGameData block;
        const int byte = PlayOptions::PieceCountByte(mode);
        block[byte] = 200;
        // Reading changes the record: 200 comes back as 21 for mode 0 and the byte then holds 21
        // too.
        EXPECT_EQ(PlayOptions::PieceCountIndex(block, mode), PlayOptions::MaxIndex(mode)) << "mode " << mode;
        EXPECT_EQ(block[byte], PlayOptions::MaxIndex(mode)) << "mode " << mode << ": the clamp is stored";
        block[byte] = 2;
        EXPECT_EQ(PlayOptions::PieceCountIndex(block, mode), 2) << "a value in range stays";
        PlayOptions::SetPieceCountIndex(block, mode, 99);
        EXPECT_EQ(block[byte], PlayOptions::MaxIndex(mode));
    }
}

TEST(PlayOptions, ShapeStyleAndStartArrangementReadOutOfRangeValuesAsOne)
{
    CGameData block;
    for (int stored : {0, 1, 2, 3, 4, 5, 6, 255}) {
        block[CGameData::kJigsawShapeSet] = static_cast<uint8_t>(stored);
        EXPECT_EQ(PlayOptions::ShapeStyle(block), stored >= 1 && stored <= 5 ? stored : 1) << stored;
    }
    // 0 is a valid arrangement, unlike the shape style, where 0 reads as 1; 4 and above read as 1.
    for (int stored : {0, 1, 2, 3, 4, 7, 255}) {
        block[CGameData::kJigsawRearrange] = static_cast<uint8_t>(stored);
        const int expected = stored < 4 ? stored : 1;
        EXPECT_EQ(PlayOptions::StartArrangement(block), expected) << stored;
        EXPECT_EQ(block[CGameData::kJigsawRearrange], expected) << stored << " is stored back as read";
    }
}

TEST(PlayOptions, BackgroundsAreKeptPerModeAndOnlyInRange)
{
    CGameData block;
    // Different values per mode, 5 to 8, would show a write that lands in another mode's byte.
    for (int mode = 0; mode < 4; ++mode) PlayOptions::SetBackground(block, mode, mode + 5);
    PlayOptions::SetBackground(block, 1, 16);  // out of range: ignored
    for (int mode = 0; mode < 4; ++mode) EXPECT_EQ(PlayOptions::Background(block, mode), mode + 5);
    EXPECT_EQ(PlayOptions::Background(block, 7), 0);
    EXPECT_TRUE(PlayOptions::IsOn(block, 4)) << "snap is on by default";
    block[4] = 9;
    EXPECT_TRUE(PlayOptions::IsOn(block, 4)) << "any value but 0 is on";
}

}  // namespace
