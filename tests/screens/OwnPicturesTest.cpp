// Clearing one own picture after a photo replaced it, and erasing one: what
// happens to the records, the in-progress saves and the registry entries.
#include <vector>

#include "data/CGPuzzlesData.h"
#include "data/InprogressMgr.h"
#include "data/PackageInfo.h"
#include "screens/COwnPictures.h"
#include "tests/screens/ScreensTestSupport.h"

namespace {

using namespace screens_test;

// Runs COwnPictures::ClearPicture and ErasePicture against real files in the own-picture folder.
// Before each test SetUp writes three pictures with their small versions and a record file, and
// AddGame adds a save together with its registry entry. After the call, Stored reads the record
// file afresh and Listed asks the registry, so disk and registry are checked separately. The
// record manager is a singleton, so it is closed before and after each test to keep one test's
// records out of the next.
class OwnPicturesTest : public FolderFixture {
protected:
    void SetUp() override
    {
        FolderFixture::SetUp();
        CGPuzzlesDataMgr::Instance()->Close();
        MakeDir(Own(""));
        for (int n = 1; n <= 3; ++n) {
            ASSERT_TRUE(WriteRaw(Own(std::to_string(n) + ".zjg"), "photo" + std::to_string(n)));
            ASSERT_TRUE(WriteRaw(Own("s" + std::to_string(n) + ".zjg"), "small" + std::to_string(n)));
        }
        // Records: picture n solved in n moves at slot 3 of modes 0 and 2.
        CGPuzzlesData records(PackageInfo::GalleryPackage());
        for (int n = 1; n <= 3; ++n) {
            // Pictures count from 1 and record rows from 0, so picture 2 has its values in row 1:
            // 2 in Table(0) and 20 in Table(2).
            records.Table(0).Moves(n - 1, 3) = n;
            records.Table(2).Moves(n - 1, 3) = 10 * n;
        }
        ASSERT_TRUE(records.Save());
    }
    void TearDown() override
    {
        CGPuzzlesDataMgr::Instance()->Close();
        FolderFixture::TearDown();
    }

    std::string Own(const std::string& name) const { return X() + "OwnPicture/" + name; }
    // A save file and its registry entry: mode, paramEx, side, picture.
    void AddGame(int mode, int paramEx, int side, int picture)
    {
        // The name holds mode, paramEx, side and picture in that order, so AddGame(0, 1, 6, 3)
        // writes 0_1_6_3.sav.
        ASSERT_TRUE(WriteRaw(Own(InprogressData::ToPostfixName(mode, paramEx, side, picture)), "game"));
        registry.Add(mode, InprogressData(paramEx, side, picture, 50, "OwnPicture"));
    }
    std::vector<int> Listed(int mode)
    {
        std::vector<InprogressData> list;
        registry.GetList(mode, list, 0);
        std::vector<int> pictures;
        for (const InprogressData& entry : list) pictures.push_back(entry.picture);
        return pictures;
    }
    // The record file as it lies on disk.
    CGPuzzlesData Stored()
    {
        // A new object loaded from the file shows only what was saved; a change left in memory
        // would not pass.
        CGPuzzlesData stored(PackageInfo::GalleryPackage());
        EXPECT_TRUE(stored.Load());
        return stored;
    }

    CInprogressMgr registry;
};

TEST_F(OwnPicturesTest, ClearingAPictureForgetsItsRecordsSavesAndEntriesOnly)
{
    AddGame(0, 0, 6, 2);
    AddGame(2, 1, 3, 2);
    AddGame(0, 1, 6, 3);
    // This name also ends in the digit 2, so it catches a match on the last character instead of
    // on the whole picture number.
    AddGame(0, 0, 6, 12);

    COwnPictures::ClearPicture(2, registry);

    const CGPuzzlesData stored = Stored();
    EXPECT_EQ(stored.Table(0).Moves(0, 3), 1);
    EXPECT_EQ(stored.Table(0).Moves(1, 3), 0) << "picture 2's records are cleared in the file at once";
    EXPECT_EQ(stored.Table(2).Moves(1, 3), 0);
    EXPECT_EQ(stored.Table(0).Moves(2, 3), 3);
    EXPECT_FALSE(Exists(Own("0_0_6_2.sav")));
    EXPECT_FALSE(Exists(Own("2_1_3_2.sav")));
    EXPECT_TRUE(Exists(Own("0_1_6_3.sav")));
    EXPECT_TRUE(Exists(Own("0_0_6_12.sav"))) << "picture 12 is not picture 2";
    // The order counts too: 12 was added after 3 and is expected before it.
    EXPECT_EQ(Listed(0), (std::vector<int>{12, 3}));
    EXPECT_TRUE(Listed(2).empty());
    EXPECT_TRUE(Exists(Own("2.zjg"))) << "the new photo itself stays";
}

TEST_F(OwnPicturesTest, ClearingANumberOutsideTheRecordTablesChangesNothing)
{
    AddGame(0, 0, 6, 2);
    // With row = number - 1, picture 0 would mean row -1 and picture 257 row 256, so both must be
    // turned away before any table is touched.
    for (int n : {0, 257}) COwnPictures::ClearPicture(n, registry);
    EXPECT_EQ(Stored().Table(0).Moves(1, 3), 2);
    EXPECT_EQ(Listed(0), (std::vector<int>{2}));
}

TEST_F(OwnPicturesTest, ErasingRenumbersPicturesAndRecordsAndDropsEveryGame)
{
    AddGame(0, 0, 6, 1);
    AddGame(2, 0, 3, 3);
    // This save has no registry entry and an upper-case extension, so it goes only if the folder
    // itself is searched without regard to case.
    ASSERT_TRUE(WriteRaw(Own("1_0_4_2.SAV"), "game"));
    PackageInfo own = PackageInfo::GalleryPackage();
    own.CalcCount(0);
    // The folder holds six .zjg files, but the three small ones are not counted as pictures.
    ASSERT_EQ(own.TotalCount(), 3);

    ASSERT_TRUE(COwnPictures::ErasePicture(own, 2, registry));

    EXPECT_EQ(own.TotalCount(), 2);
    // The last picture takes the freed number, which keeps the numbering without gaps.
    EXPECT_EQ(testsupport::ToText(testsupport::ReadRaw(Own("2.zjg"))), "photo3");
    const CGPuzzlesData stored = Stored();
    EXPECT_EQ(stored.Table(0).Moves(0, 3), 1);
    EXPECT_EQ(stored.Table(0).Moves(1, 3), 3) << "picture 3's records moved down with it, saved at once";
    EXPECT_EQ(stored.Table(2).Moves(1, 3), 30);
    // The row left behind must be emptied, or a photo added later as picture 3 would start with 3
    // moves.
    EXPECT_EQ(stored.Table(0).Moves(2, 3), 0);
    // Save names carry the picture number, which can mean another photo after renumbering. Every
    // game goes, even that of picture 1, whose number did not change.
    for (const char* save : {"0_0_6_1.sav", "2_0_3_3.sav", "1_0_4_2.SAV"}) EXPECT_FALSE(Exists(Own(save))) << save;
    EXPECT_TRUE(Exists(Own("save.dat")));
    EXPECT_TRUE(Listed(0).empty());
    EXPECT_TRUE(Listed(2).empty());
}

TEST_F(OwnPicturesTest, ErasingAPictureThatIsNotThereLeavesTheRecords)
{
    PackageInfo own = PackageInfo::GalleryPackage();
    own.CalcCount(0);
    // Two refusals are tried: a number past the last of three pictures, and a package that is not
    // the own pictures although picture 1 is within its count.
    EXPECT_FALSE(COwnPictures::ErasePicture(own, 4, registry));
    PackageInfo shipped;
    shipped.name = "Sea";
    shipped.count = 3;
    EXPECT_FALSE(COwnPictures::ErasePicture(shipped, 1, registry));
    EXPECT_EQ(Stored().Table(0).Moves(2, 3), 3);
    EXPECT_EQ(own.TotalCount(), 3);
}

}  // namespace
