/*
 * Checks the record file of a puzzle package: four tables, each with a start picture and 256
 * picture slots of 22 pairs of moves and seconds. The helpers lay out the bytes by hand, a test
 * writes them to disk, Load() fills the tables, and single values are compared with the numbers
 * they were built from, so an error shared by Load() and Save() still shows. Changes reach the
 * disk through Save(), except that Load() itself rewrites the shorter older form. The holder at
 * the end keeps one set open at a time and drops unsaved changes when another file is opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/CGPuzzlesData.h"
#include "tests/data/DataTestSupport.h"

using data_test::ByteBuilder;
using data_test::Bytes;

namespace {

// The literal is above the largest int32_t, so it is written unsigned and cast to the signed type
// that I32 takes.
constexpr int32_t kMagic = static_cast<int32_t>(0x93E170A2u);

// One table laid out by hand: start picture, then for every picture `pairs`
// pairs of (moves, seconds) holding recognisable numbers.
Bytes Table(int mode, int pairs)
{
    ByteBuilder b;
    b.I32(10 + mode);
    for (int p = 0; p < 256; ++p) {
        // Each number tells its place: mode 2, picture 255, pair 21 gives 200000 + 25500 + 21 =
        // 225521. Seconds are negative and leave out the mode. A table of 22 pairs takes 4 + 256 *
        // 22 * 8 = 45060 bytes, one of 20 pairs 40964.
        for (int k = 0; k < pairs; ++k) b.I32(mode * 100000 + p * 100 + k).I32(-(p * 100 + k));
    }
    return b.Get();
}

Bytes RecordFile(int n, int pairs, bool carried, int32_t magic = kMagic)
{
    // The head is three integers, 12 bytes. With four tables of 22 pairs and the 32 carried bytes
    // the file has 12 + 180240 + 32 = 180284 bytes; the older form has neither the last two pairs
    // nor the carried bytes.
    ByteBuilder b;
    b.I32(4096).I32(magic).I32(n);
    for (int m = 0; m < n; ++m) b.Raw(Table(m, pairs));
    if (carried) {
        for (int i = 0; i < 32; ++i) b.I8(static_cast<uint8_t>(0xC0 + i));
    }
    return b.Get();
}

class PuzzlesData : public data_test::DataFixture {
protected:
    std::string File() const { return At("save.dat"); }
};

}  // namespace

TEST_F(PuzzlesData, HandMadeFileRoundTripsByteForByte)
{
    const Bytes fixture = RecordFile(4, 22, true);
    ASSERT_EQ(fixture.size(), static_cast<size_t>(CGPuzzlesData::kFileSize));
    ASSERT_TRUE(data_test::WriteRaw(File(), fixture));
    CGPuzzlesData records(File());
    ASSERT_TRUE(records.Load());
    EXPECT_EQ(records.Table(3).StartPicture(), 13);
    EXPECT_EQ(records.Table(2).Moves(255, 21), 200000 + 25521);
    EXPECT_EQ(records.Table(1).Seconds(7, 3), -703);
    // The file is emptied first, so the match below can come only from what Save() wrote.
    ASSERT_TRUE(data_test::WriteRaw(File(), Bytes()));
    ASSERT_TRUE(records.Save());
    EXPECT_EQ(data_test::ReadRaw(File()), fixture) << "the carried bytes are written back as read";
}

TEST_F(PuzzlesData, FewerTablesLoadAndAreSavedAsFour)
{
    ASSERT_TRUE(data_test::WriteRaw(File(), RecordFile(2, 22, true)));
    CGPuzzlesData records(File());
    ASSERT_TRUE(records.Load());
    EXPECT_EQ(records.Table(1).StartPicture(), 11);
    EXPECT_EQ(records.Table(2).StartPicture(), 0) << "tables after n are zero";
    ASSERT_TRUE(records.Save());
    const Bytes saved = data_test::ReadRaw(File());
    ASSERT_EQ(saved.size(), static_cast<size_t>(CGPuzzlesData::kFileSize));
    // Byte 8 is the low byte of the table count, the third integer of the head.
    EXPECT_EQ(saved[8], 4) << "written with n = 4";
    EXPECT_EQ(saved.back(), 0xC0 + 31) << "the carried bytes were read";
}

TEST_F(PuzzlesData, ForeignCountsAndMissingFilesGiveZeroTables)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"n = 0", RecordFile(0, 22, true)},
        {"n = 5", ByteBuilder().I32(4096).I32(kMagic).I32(5).Raw(RecordFile(4, 22, true)).Get()},
        {"another magic", RecordFile(4, 22, true, 0x01020304)},
        {"cut inside the head", Bytes{0x00, 0x10, 0x00}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(data_test::WriteRaw(File(), c.bytes));
        CGPuzzlesData records(File());
        EXPECT_FALSE(records.Load()) << c.what;
        EXPECT_EQ(records.Table(0).StartPicture(), 0) << c.what;
        EXPECT_EQ(records.Table(0).Moves(0, 0), 0) << c.what;
        // Worth checking because Load() does write in one case, the older form; a rejected file
        // must keep its bytes.
        EXPECT_EQ(data_test::ReadRaw(File()), c.bytes) << c.what << ": nothing is rewritten";
    }
    CGPuzzlesData none(At("missing/save.dat"));
    EXPECT_FALSE(none.Load());
}

TEST_F(PuzzlesData, OlderFormIsReadAndRewrittenAtOnce)
{
    ASSERT_TRUE(data_test::WriteRaw(File(), RecordFile(4, 20, false)));
    CGPuzzlesData records(File());
    ASSERT_TRUE(records.Load());
    EXPECT_EQ(records.Table(3).StartPicture(), 13);
    EXPECT_EQ(records.Table(2).Moves(255, 19), 200000 + 25519);
    EXPECT_EQ(records.Table(2).Moves(255, 20), 0) << "pairs 20 and 21 are new and zero";
    EXPECT_EQ(records.Table(0).Seconds(9, 21), 0);

    const Bytes rewritten = data_test::ReadRaw(File());
    EXPECT_EQ(rewritten.size(), static_cast<size_t>(CGPuzzlesData::kFileSize)) << "rewritten in the current form";
    // A second object reads the rewritten file, so the values come from disk and not from the
    // tables still in memory.
    CGPuzzlesData reread(File());
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.Table(2).Moves(255, 19), 200000 + 25519);
}

TEST_F(PuzzlesData, FileCutByAnInterruptedSaveIsNotMisreadAsTheOlderForm)
{
    const Bytes full = RecordFile(4, 22, true);
    // Keeps the head, two whole tables and 1000 bytes of the third. Taking it for the older form
    // would shift every record after the first 20 pairs and then overwrite the file.
    const Bytes cut(full.begin(), full.begin() + 12 + 45060 + 45060 + 1000);
    ASSERT_TRUE(data_test::WriteRaw(File(), cut));
    CGPuzzlesData records(File());
    EXPECT_FALSE(records.Load()) << "a cut file fails";
    EXPECT_EQ(records.Table(1).Moves(3, 4), 100000 + 304) << "the tables read before the cut keep their records";
    EXPECT_EQ(records.Table(3).StartPicture(), 0);
    EXPECT_EQ(data_test::ReadRaw(File()), cut) << "the file is not rewritten";
    EXPECT_FALSE(records.LoadFromOldVersion()) << "only a file of the older form's exact size is taken";

    const Bytes oldCut = RecordFile(2, 20, false);
    ASSERT_TRUE(data_test::WriteRaw(File(), Bytes(oldCut.begin(), oldCut.end() - 4)));
    CGPuzzlesData older(File());
    EXPECT_FALSE(older.Load()) << "an older file cut short is not taken either";
}

TEST_F(PuzzlesData, RemoveAndResetMoveOrClearPictureSlots)
{
    CGPuzzlesData records(File());
    for (int m = 0; m < 4; ++m) {
        // The value is the original picture number from 1, so it shows where a slot came from.
        // Pair 21 of the last picture is set too, to prove that whole slots move.
        for (int p = 0; p < 256; ++p) records.Table(m).Moves(p, 0) = p + 1;
        records.Table(m).Seconds(255, 21) = 77;
    }
    records.Remove(0);
    EXPECT_EQ(records.Table(3).Moves(0, 0), 2) << "every picture moves down by one";
    EXPECT_EQ(records.Table(0).Moves(254, 0), 256);
    EXPECT_EQ(records.Table(0).Seconds(254, 21), 77);
    EXPECT_EQ(records.Table(0).Moves(255, 0), 0) << "picture 256 is cleared";
    records.Remove(255);
    EXPECT_EQ(records.Table(1).Moves(254, 0), 256) << "Remove(255) only clears the last";
    for (int bad : {256, -1}) {
        records.Remove(bad);
        records.Reset(bad);
    }
    records.Reset(300);
    EXPECT_EQ(records.Table(2).Moves(0, 0), 2) << "out-of-range slots change nothing";
    // Reset() clears a slot without moving the others: slot 2 still holds 4, the value it got when
    // Remove(0) shifted slot 3 down.
    records.Reset(1);
    EXPECT_EQ(records.Table(2).Moves(1, 0), 0);
    EXPECT_EQ(records.Table(2).Moves(2, 0), 4);
}

TEST_F(PuzzlesData, HolderKeepsOneSetOpenAndNeverSavesImplicitly)
{
    CGPuzzlesDataMgr holder;
    EXPECT_EQ(holder.GetPuzzleData(), nullptr);
    CGPuzzlesData* a = holder.GetPuzzleDataOfFile(At("a.dat"));
    a->Table(0).StartPicture() = 5;
    ASSERT_TRUE(a->Save());
    // Differs from the saved 5, so 9 means the set in memory and 5 means the file was read again.
    a->Table(0).StartPicture() = 9;
    EXPECT_EQ(holder.GetPuzzleDataOfFile(At("a.dat")), a) << "the same package gives the same set";
    EXPECT_EQ(a->Table(0).StartPicture(), 9) << "without reading the file again";

    // Opening another file replaces the set, so the pointer a must not be used from here on.
    CGPuzzlesData* b = holder.GetPuzzleDataOfFile(At("b.dat"));
    EXPECT_EQ(holder.GetPuzzleData(), b);
    EXPECT_EQ(b->Table(0).StartPicture(), 0) << "no file: zero tables";
    CGPuzzlesData* again = holder.GetPuzzleDataOfFile(At("a.dat"));
    EXPECT_EQ(again->Table(0).StartPicture(), 5) << "the unsaved change was dropped with the set";
    holder.Close();
    EXPECT_EQ(holder.GetPuzzleData(), nullptr);
}

TEST_F(PuzzlesData, FailedSaveKeepsTheOldFile)
{
    CGPuzzlesData records(File());
    records.Table(0).Moves(0, 0) = 12;
    ASSERT_TRUE(records.Save());
    const Bytes first = data_test::ReadRaw(File());
    records.Table(0).Moves(0, 0) = 8;
    // The hook makes a write stop after a third of its bytes. Save() has to report that and leave
    // the former file whole, with 12 moves and not 8.
    Help::SetWriteFaultHook([](const std::string&, size_t size) { return static_cast<long>(size / 3); });
    EXPECT_FALSE(records.Save());
    EXPECT_EQ(data_test::ReadRaw(File()), first) << "the old records are still whole";
    CGPuzzlesData reread(File());
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.Table(0).Moves(0, 0), 12);
}
