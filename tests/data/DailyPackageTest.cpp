/*
 * Tests the rotating list of kept daily pictures against real files in a temporary folder. The
 * fixture lays out the downloaded pictures, and a test then either adds pictures day by day or
 * writes a list file by hand and constructs a CDailyPackage to read it. Results are checked
 * through the object and through the files it leaves: the copied picture, the enciphered list, the
 * saves and the record file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "data/CDailyPackage.h"
#include "data/CGPuzzlesData.h"
#include "framework/platform/CEnviroment.h"
#include "tests/data/DataTestSupport.h"

using data_test::ByteBuilder;
using data_test::Bytes;

namespace {

// The external writable folder is the test's folder, with "Daily" holding the
// downloaded daily pictures 1 to 9 (and their small pictures) and "Daily2" the
// kept ones.
class DailyList : public data_test::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // Both folder arguments are the test's folder, so the environment's paths and the engine's
        // writable path, set by the base SetUp, agree.
        CEnviroment::Instance()->Init(dir_.path().c_str(), dir_.path().c_str(), "com.example.daily", "",
                                      "com.example.daily", "en");
        ::mkdir(At("Daily").c_str(), 0777);
        ::mkdir(At("Daily2").c_str(), 0777);
        for (int i = 1; i <= 9; ++i) {
            // Picture i is 20 bytes of value i, so the content of a copy tells which picture it
            // was made from.
            ASSERT_TRUE(data_test::WriteRaw(Picture("Daily", i), Bytes(20, static_cast<unsigned char>(i))));
            ASSERT_TRUE(data_test::WriteRaw(At("Daily/s" + std::to_string(i) + ".jpg.cpt"), Bytes(5, 1)));
        }
    }
    void TearDown() override
    {
        // The record manager is process-wide. Closing it here keeps a record set opened on this
        // test's folder from being carried into the next test.
        CGPuzzlesDataMgr::Instance()->Close();
        DataFixture::TearDown();
    }
    std::string Picture(const std::string& package, int n) const
    {
        return At(package + "/" + std::to_string(n) + ".jpg.cpt");
    }
    // The doubled slash names the same file as a single one on POSIX systems.
    std::string ListFile() const { return At("Daily2//daily"); }
    Bytes ListPlain() const { return data_test::Deciphered(data_test::ReadRaw(ListFile())); }
    // A list file laid out by hand.
    void WriteList(int32_t slot, const std::vector<std::string>& dates)
    {
        ByteBuilder b;
        // The layout is the slot, the number of dates, then the dates as length-prefixed texts.
        // The count matches the dates given, but the slot is written unchecked, so a test can
        // store one that does not fit.
        b.I32(slot).I32(static_cast<int32_t>(dates.size()));
        for (const std::string& d : dates) b.Text(d);
        ASSERT_TRUE(data_test::WriteRaw(ListFile(), data_test::Enciphered(b.Get())));
    }
    std::string Day(int d) const { return CDailyPackage::DateText(2024, 3, d); }
};

}  // namespace

TEST_F(DailyList, DateTextsHaveEightDigits)
{
    EXPECT_EQ(CDailyPackage::DateText(2024, 1, 5), "20240105");
    EXPECT_EQ(CDailyPackage::DateText(2023, 12, 31), "20231231");
    // Today's text depends on the clock, so only its length can be fixed here.
    EXPECT_EQ(CDailyPackage::TodayText().size(), 8u);
}

TEST_F(DailyList, FirstUseFillsSlotOneAndTheSameDayReusesIt)
{
    CDailyPackage daily;
    EXPECT_EQ(daily.GetSlot(), 0) << "no file";
    EXPECT_EQ(daily.GetPackageInfo().name, "Daily2");
    EXPECT_EQ(daily.AddPuzzleOfDate(3, Day(1)), 1);
    EXPECT_EQ(data_test::ReadRaw(Picture("Daily2", 1)), Bytes(20, 3)) << "picture 3 of Daily became picture 1";
    EXPECT_EQ(daily.GetPackageInfo().TotalCount(), 1);
    EXPECT_EQ(ListPlain(), ByteBuilder().I32(1).I32(1).Text(Day(1)).Get()) << "the file holds slot 1 and one date";

    // Picture 4 gets new bytes of value 44, so a second copy into slot 1 would show as a change
    // from the bytes of value 3.
    ASSERT_TRUE(data_test::WriteRaw(Picture("Daily", 4), Bytes(20, 44)));
    EXPECT_EQ(daily.AddPuzzleOfDate(4, Day(1)), 1) << "the same day returns the same slot";
    EXPECT_EQ(data_test::ReadRaw(Picture("Daily2", 1)), Bytes(20, 3)) << "without copying again";

    // A second object knows only what the list file holds, so this checks what was saved and not
    // what the first one remembers.
    CDailyPackage reread;
    EXPECT_EQ(reread.GetSlot(), 1);
    EXPECT_EQ(reread.GetDates(), (std::vector<std::string>{Day(1)}));
}

TEST_F(DailyList, EighthDayWrapsToSlotOneAndClearsItsPast)
{
    CDailyPackage daily;
    // Days 1 to 7 take slots 1 to 7 in turn, which fills the list and leaves slot 1 as the next to
    // use.
    for (int d = 1; d <= 7; ++d) ASSERT_EQ(daily.AddPuzzleOfDate(d, Day(d)), d);
    // A game in progress and a record of the old picture 1.
    ASSERT_TRUE(data_test::WriteRaw(At("Daily2/0_0_4_1.sav"), Bytes(4, 9)));
    // The last number of a save's name is the picture: this one belongs to picture 2 and must
    // survive the reuse of slot 1.
    ASSERT_TRUE(data_test::WriteRaw(At("Daily2/0_0_4_2.sav"), Bytes(4, 9)));
    CGPuzzlesData* records = CGPuzzlesDataMgr::Instance()->GetPuzzleData(daily.GetPackageInfo());
    // Tables count from 0: Table(0) is picture 1, about to be replaced, and Table(3) is picture 4,
    // which is not touched.
    records->Table(0).Moves(0, 2) = 40;
    records->Table(3).Seconds(1, 0) = 50;
    ASSERT_TRUE(records->Save());

    EXPECT_EQ(daily.AddPuzzleOfDate(8, Day(8)), 1);
    EXPECT_EQ(data_test::ReadRaw(Picture("Daily2", 1)), Bytes(20, 8)) << "picture 1 is overwritten";
    EXPECT_FALSE(data_test::Exists(At("Daily2/0_0_4_1.sav"))) << "its in-progress save is deleted";
    EXPECT_TRUE(data_test::Exists(At("Daily2/0_0_4_2.sav"))) << "other pictures' saves stay";
    EXPECT_EQ(daily.GetDates().size(), 7u);
    EXPECT_EQ(daily.GetDates()[0], Day(8)) << "its date is replaced";
    EXPECT_EQ(daily.GetPackageInfo().TotalCount(), 7);

    // The manager's set is dropped and a separate object loads the file, so the values below come
    // from disk and not from memory.
    CGPuzzlesDataMgr::Instance()->Close();
    CGPuzzlesData onDisk(daily.GetPackageInfo());
    ASSERT_TRUE(onDisk.Load());
    EXPECT_EQ(onDisk.Table(0).Moves(0, 2), 0) << "the reused slot's records are zeroed on disk at once";
    EXPECT_EQ(onDisk.Table(3).Seconds(1, 0), 50) << "other pictures keep theirs";
}

TEST_F(DailyList, FailedCopyChangesNothing)
{
    CDailyPackage daily;
    ASSERT_EQ(daily.AddPuzzleOfDate(1, Day(1)), 1);
    // The enciphered bytes are kept as they are, so the comparison below catches any rewrite of
    // the list.
    const Bytes list = data_test::ReadRaw(ListFile());
    EXPECT_EQ(daily.AddPuzzleOfDate(42, Day(2)), 0) << "picture 42 of Daily does not exist";
    EXPECT_EQ(daily.GetSlot(), 1) << "the slot is put back";
    EXPECT_EQ(data_test::ReadRaw(ListFile()), list) << "the file stays";
    // Had the failed attempt left the slot at 2, this picture would have gone to slot 3.
    EXPECT_EQ(daily.AddPuzzleOfDate(2, Day(2)), 2) << "the next success fills the next slot, not one beyond";
    EXPECT_EQ(daily.GetDates(), (std::vector<std::string>{Day(1), Day(2)}));
}

TEST_F(DailyList, ListFollowsThePicturesPresent)
{
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(data_test::WriteRaw(Picture("Daily2", i), Bytes(3, 1)));
    // Slot 2 is still within the three dates that remain after the cut, so it is kept.
    WriteList(2, {Day(1), Day(2), Day(3), Day(4), Day(5)});
    CDailyPackage five;
    EXPECT_EQ(five.GetDates().size(), 3u) << "5 dates and 3 pictures: cut to 3";
    EXPECT_EQ(five.GetSlot(), 2);

    WriteList(2, {Day(1), Day(2)});
    CDailyPackage two;
    EXPECT_EQ(two.GetPackageInfo().TotalCount(), 2) << "2 dates and 3 pictures: Daily2 shows 2";

    // With six pictures present, slot 6 does have a picture. Only the four dates put it out of
    // range, so the dates are the limit being tested.
    for (int i = 4; i <= 6; ++i) ASSERT_TRUE(data_test::WriteRaw(Picture("Daily2", i), Bytes(3, 1)));
    WriteList(6, {Day(1), Day(2), Day(3), Day(4)});
    CDailyPackage slotPast;
    EXPECT_EQ(slotPast.GetSlot(), 0) << "a slot of 6 with 4 dates loads as 0";
    WriteList(-1, {Day(1)});
    CDailyPackage negative;
    EXPECT_EQ(negative.GetSlot(), 0) << "a negative slot counts as too large";
}

TEST_F(DailyList, DamagedOrCutListsGiveNoDates)
{
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(data_test::WriteRaw(Picture("Daily2", i), Bytes(3, 1)));
    WriteList(3, {Day(1), Day(2), Day(3)});
    Bytes flipped = data_test::ReadRaw(ListFile());
    // One bit of the enciphered file changes; its length stays the same.
    flipped[5] ^= 1;
    ASSERT_TRUE(data_test::WriteRaw(ListFile(), flipped));
    CDailyPackage damaged;
    EXPECT_TRUE(damaged.GetDates().empty()) << "a flipped byte fails the cipher's check";
    // Slot 3 fitted the undamaged list, so 0 shows that nothing of the damaged file was taken.
    EXPECT_EQ(damaged.GetSlot(), 0);

    // Two whole dates and a third cut short: the whole ones stay.
    const Bytes plain = ByteBuilder().I32(2).I32(3).Text(Day(1)).Text(Day(2)).I32(8).Raw({'2', '0'}).Get();
    // The header promises three dates, but the third announces 8 characters and has 2. The file is
    // enciphered after the cut, so it passes the cipher's check and the shortage is met while the
    // dates are read.
    ASSERT_TRUE(data_test::WriteRaw(ListFile(), data_test::Enciphered(plain)));
    CDailyPackage cut;
    EXPECT_EQ(cut.GetDates(), (std::vector<std::string>{Day(1), Day(2)}));
    EXPECT_EQ(cut.GetSlot(), 2);
}
