/*
 * Checks the bookkeeping that follows a finished puzzle: the record table, the board id and score,
 * the gallery file name, the share text and the screen to open next. The functions under test get
 * what they need as arguments, so the tests build tables, times and packages on the spot and
 * compare results without running a scene.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "data/CGPuzzlesData.h"
#include "data/PackageInfo.h"
#include "play/base/Completion.h"
#include "shell/CSceneMgr.h"
#include "tests/play/base/PlayBaseTestSupport.h"

namespace {

using play_base_test::Package;

TEST(Completion, RecordsKeepTheBestTimeAndTheFewestMovesApart)
{
    const struct {
        const char* what;
        int oldMoves, oldSeconds, moves, seconds;
        int keptMoves, keptSeconds;
        bool newRecord;
    } rows[] = {
        {"first finish in the slot: stored, no new record", 0, 0, 30, 100, 30, 100, false},
        {"an equal time is no record", 30, 100, 30, 100, 30, 100, false},
        {"one second less is a record", 30, 100, 31, 99, 30, 99, true},
        {"slower with fewer moves replaces the moves only", 30, 100, 20, 150, 20, 100, false},
        {"slower with more moves keeps both", 30, 100, 40, 150, 30, 100, false},
        {"a finish in the first second stores 0, read as no record", 0, 0, 5, 0, 5, 0, false},
    };
    for (const auto& r : rows) {
        CPuzzleData table;
        // Pictures count from 1 and table rows from 0, so picture 12 is row 11; side 6 is the
        // fourth side after 3, 4 and 5, hence slot 3.
        table.Moves(11, 3) = r.oldMoves;  // picture 12, side 6
        table.Seconds(11, 3) = r.oldSeconds;
        // An old time of 0 counts as no record, so the first and last rows return false; otherwise
        // it takes a strictly smaller time to return true. Fewer moves alone return false, as the
        // fourth row shows.
        EXPECT_EQ(Completion::RecordFinish(table, 12, 6, r.seconds, r.moves), r.newRecord) << r.what;
        EXPECT_EQ(table.Moves(11, 3), r.keptMoves) << r.what;
        EXPECT_EQ(table.Seconds(11, 3), r.keptSeconds) << r.what;
        EXPECT_EQ(table.StartPicture(), 13) << r.what << ": the package opens at the next picture";
    }
}

TEST(Completion, SidesOutsideTheTableShareSlotZeroAndBadPicturesChangeNothing)
{
    CPuzzleData table;
    Completion::RecordFinish(table, 1, 15, 50, 7);
    EXPECT_EQ(table.Seconds(0, 0), 50);
    // 40 beats the 50 seconds left by side 15, so the time is replaced, while 9 moves do not beat
    // 7. Sides sharing the slot compete for one record.
    EXPECT_TRUE(Completion::RecordFinish(table, 1, 3, 40, 9)) << "side 3 meets side 15's record in slot 0";
    EXPECT_EQ(table.Moves(0, 0), 7);
    const CPuzzleData before = table;
    for (int picture : {0, 257, -3}) EXPECT_FALSE(Completion::RecordFinish(table, picture, 6, 1, 1));
    EXPECT_EQ(std::memcmp(before.Data(), table.Data(), CPuzzleData::kSize), 0);
}

TEST(Completion, BoardIdAndScore)
{
    EXPECT_EQ(Completion::BoardId(0, 6, 1), "0-6:1");
    EXPECT_EQ(Completion::BoardId(2, 3, 0), "2-3:0");
    EXPECT_EQ(Completion::Score(125), 125000);
    // 3000000 * 1000 exceeds the 32-bit limit of 2147483647, so the score stops at the limit; the
    // negative case stops at the lower one.
    EXPECT_EQ(Completion::Score(3000000), std::numeric_limits<int32_t>::max()) << "no wrap past 24 days";
    EXPECT_EQ(Completion::Score(-3000000), std::numeric_limits<int32_t>::min());
}

TEST(Completion, GalleryNamesStayInTheirFolderAndNeverRepeatForTimedPackages)
{
    std::tm at{};
    at.tm_mday = 1;
    at.tm_hour = 2;
    at.tm_min = 3;
    at.tm_sec = 4;
    std::tm later = at;
    later.tm_mday = 10;
    later.tm_sec = 40;
    EXPECT_EQ(Completion::GalleryName("Animals", 12, at), "Images/Animals12.jpg");
    for (const char* timed : {"Daily", "Daily2", "OwnPicture"}) {
        // Day, hour, minute and second take two digits each, then an underscore and the picture
        // number. "Daily2" follows the same rule as "Daily".
        EXPECT_EQ(Completion::GalleryName(timed, 12, at), "Images/01020304_12.jpg") << timed;
        // Unpadded digits would give "1234" + "0" for both of these.
        EXPECT_NE(Completion::GalleryName(timed, 0, later), Completion::GalleryName(timed, 40, at)) << timed;
    }
    for (const char* bad : {"../x", "a/b", ""}) EXPECT_EQ(Completion::GalleryName(bad, 1, at), "") << bad;
}

TEST(Completion, ShareText)
{
    EXPECT_EQ(Completion::ShareText(6, 95, "http://w/x"),
              "Vestro puzzles, I have finished 36 pieces in 95 seconds, http://w/x, thanks.");
}

TEST(Completion, NextLeadsToTheNextPicturesLevelScreenOrToTheShop)
{
    PackageInfo daily = Package("Daily", 7);
    PackageInfo own = Package("OwnPicture", 3);
    const struct {
        const char* what;
        PackageInfo package;
        int picture;
        int scene, next;
    } rows[] = {
        {"a picture before the last", Package("Animals", 12), 5, 4, 6},
        {"the last picture of a package", Package("Animals", 12), 12, 9, 12},
        {"beyond the count", Package("Animals", 12), 13, 9, 13},
        {"the daily puzzle, any picture", daily, 1, 9, 1},
        {"the last own photo", own, 3, 4, 4},
        {"own photos stop at 256", Package("OwnPicture", 256), 256, 4, 256},
    };
    for (const auto& r : rows) {
        const Completion::Next next = Completion::NextAfter(r.package, r.picture);
        EXPECT_EQ(next.sceneId, r.scene) << r.what;
        // The picture is compared only where the row leads to kLevels; in the other rows the last
        // column is not checked.
        if (r.scene == CSceneMgr::kLevels) {
            EXPECT_EQ(next.picture, r.next) << r.what;
        }
    }
}

}  // namespace
