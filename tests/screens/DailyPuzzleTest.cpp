// The daily tile: week and day numbers, the week's download over an injected
// clock (a new week, the same day, a week later), failures leaving an idle
// indicator that retries, and the tap on today's picture.
#include <ctime>
#include <string>
#include <vector>

#include "data/PackageInfo.h"
#include "engine/input/Touch.h"
#include "framework/net/DownloadMgr.h"
#include "framework/platform/CClock.h"
#include "framework/platform/ServerAddress.h"
#include "screens/CDailyPuzzle.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/ZipFixture.h"

namespace {

using namespace screens_test;

// The path that the test server answers on. It is the path part of the URL GetUrl builds, so a
// file added under it is what a tile downloads.
constexpr const char* kPath = "/vestro/daily/daily.php";

// Local noon of a calendar day.
std::time_t LocalNoon(int year, int month, int day)
{
    // tm_year counts from 1900 and tm_mon from 0, so 9 January 2026 is stored as 126, 0, 9. A
    // tm_isdst of -1 lets mktime work out daylight saving itself; 0 would claim standard time and
    // could move the hour.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// The day of the year counts from 0, while weeks and days count from 1. Day 364 is 52 full weeks,
// so it falls in week 53, day 1, and only a leap year reaches day 365.
TEST(DailyDatesTest, WeekAndDayFollowTheDayOfTheYear)
{
    struct Row {
        int dayOfYear, week, day;
        const char* what;
    };
    const Row rows[] = {
        {0, 1, 1, "1 January"},
        {6, 1, 7, "7 January"},
        {7, 2, 1, "8 January"},
        {364, 53, 1, "31 December of a common year"},
        {365, 53, 2, "31 December of a leap year"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CDailyPuzzle::WeekOf(row.dayOfYear), row.week) << row.what;
        EXPECT_EQ(CDailyPuzzle::DayOf(row.dayOfYear), row.day) << row.what;
    }
}

class DailyPuzzleTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        now = LocalNoon(2026, 1, 9);  // day of year 8: week 2, day 2
        // The source reads the member at each call, so a test moves time on by changing now. It
        // holds the fixture's pointer and must be taken out before the fixture goes.
        CClock::SetSource([this] { return CClock::Moment{static_cast<int64_t>(now), 0}; });
        ServerAddress::SetBase(server.baseUrl());
        // The folder is emptied once a run, and that memory outlasts a tile. Without this reset, a
        // test that expects the emptying would depend on which tests ran before it.
        CDailyPuzzle::StartNewRunForTesting();
    }
    void TearDown() override
    {
        // Downloads stop first, while the clock source and the fixture they were started under are
        // still in place.
        Korvo::CDownloadMgr::Instance()->Stop();
        CClock::SetSource(nullptr);
        ScreenFixture::TearDown();
    }

    // The week's archive: the enciphered settings file and seven small pictures.
    std::string WeekArchive(int year, int week)
    {
        // The year and week written here decide whether a stored week counts as current, so a test
        // can serve an archive that does not match the clock.
        const std::string info = "Info {\nyear=" + std::to_string(year) + ", week=" + std::to_string(week) + "\n}\n";
        std::vector<unsigned char> sealed;
        Help::Encrypt(info.data(), static_cast<int>(info.size()), sealed, Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN);
        // The settings entry comes first in the archive, so its late move into the folder cannot
        // be a result of the archive's own order.
        std::vector<testsupport::ZipEntry> entries = {{"info.txt.cpt", std::string(sealed.begin(), sealed.end())}};
        for (int day = 1; day <= 7; ++day) {
            const std::string file = tmp_.file("s" + std::to_string(day) + ".jpg");
            // The first value runs from 30 to 210, which fits an unsigned char and makes the seven
            // pictures differ. The checks here are EXPECT because ASSERT cannot be used in a
            // function that returns a value.
            EXPECT_TRUE(WriteJpeg(file, 120, 120, static_cast<unsigned char>(30 * day), 90, 200));
            entries.push_back({"s" + std::to_string(day) + ".jpg", testsupport::ToText(testsupport::ReadRaw(file))});
        }
        std::string bytes;
        EXPECT_TRUE(testsupport::ZipBytes(entries, &bytes));
        return bytes;
    }
    // A tile on the scene at (480, 320), retained by it.
    CDailyPuzzle* AddTile()
    {
        CDailyPuzzle* tile = CDailyPuzzle::Create([this](CDailyTile* t) { tapped = t; });
        tile->setPosition(480, 320);
        scene->addChild(tile);
        return tile;
    }
    bool Settled(CDailyPuzzle* tile)
    {
        // The id returns to 0 after a failure as well as a success, and it is 0 at once when no
        // download was needed. Callers therefore check the picture or the indicator afterwards.
        return RunUntil([tile] { return tile->GetDownloadId() == 0; });
    }
    // A touch at design (x, y), for CheckClick.
    bool Click(CDailyPuzzle* tile, float x, float y)
    {
        ve::Touch touch(7);
        touch.setTouchInfo(ve::Vec2(x, y), ve::Vec2(x, y));
        return tile->CheckClick(&touch);
    }
    std::string Daily(const std::string& name) const { return X() + "Daily/" + name; }

    testsupport::HttpTestServer server;
    std::time_t now = 0;
    // Stays null until a tile passes a tap on its picture to the handler given in AddTile.
    CDailyTile* tapped = nullptr;
};

TEST_F(DailyPuzzleTest, TheRequestNamesTheWeekAndTheApp)
{
    EXPECT_EQ(CDailyPuzzle::GetUrl(12),
              server.baseUrl() + "/vestro/daily/daily.php?week=12&" + PackageInfo::GetServerQuery());
    // A find result of 0 means that the text begins with these words; the tests below check the
    // request's query in the same way.
    EXPECT_EQ(PackageInfo::GetServerQuery().find("app=com.vestro.puzzle&scale="), 0u);
    ServerAddress::SetBase("");
    EXPECT_EQ(CDailyPuzzle::GetServerBase(), std::string(BuildSettings::kDailyServer));
    // Replaces the base again, so the build's own daily server is not left as the address in use.
    ServerAddress::SetBase(kNowhere);
}

TEST_F(DailyPuzzleTest, ANewWeekDownloadsThenTheSameDayShowsTheStoredPicture)
{
    server.addFile(kPath, WeekArchive(2026, 2));
    MakeDir(X() + "Daily");
    // This file is not in the archive, so only the emptying of the folder can remove it.
    ASSERT_TRUE(WriteRaw(Daily("stale.jpg"), "last year"));

    CDailyPuzzle* tile = AddTile();
    // These checks come before Settled, while the download still has its unit and the tile its id
    // and indicator. Afterwards the id is 0 and the indicator is gone.
    ASSERT_NE(Korvo::CDownloadMgr::Instance()->GetDownloadUnit(tile->GetDownloadId()), nullptr);
    EXPECT_EQ(Korvo::CDownloadMgr::Instance()->GetDownloadUnit(tile->GetDownloadId())->GetFinalEntry(), "info.txt.cpt")
        << "the settings file, which makes the week current, moves in after the pictures";
    ASSERT_NE(tile->GetIndicator(), nullptr) << "the indicator spins while the week downloads";
    EXPECT_NE(tile->GetIndicator()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(tile->GetPicture(), nullptr);
    ASSERT_TRUE(Settled(tile));
    // The closing & matters: without it, a request for week 20 would match too.
    EXPECT_EQ(server.lastRequest().query.find("week=2&"), 0u);
    ASSERT_NE(tile->GetPicture(), nullptr) << "today's picture shows once the archive is unpacked";
    EXPECT_EQ(tile->GetIndicator(), nullptr);
    // Day of the year 8 leaves 1 when divided by 7, so today's picture is number 2.
    EXPECT_EQ(tile->GetIndex(), 2);
    EXPECT_FALSE(Exists(Daily("stale.jpg"))) << "the first download of a run empties the folder";
    EXPECT_FALSE(Exists(Daily("2.zip")));
    Screenshot("daily_tile");

    EXPECT_TRUE(Click(tile, 480, 320));
    EXPECT_EQ(tapped, static_cast<CDailyTile*>(tile)) << "a tap on the picture goes to the title screen's handler";

    // The server still offers the archive, so a needless second download would succeed unnoticed;
    // the request count is what would show it.
    const int requests = server.requestCount();
    CDailyPuzzle* again = AddTile();
    EXPECT_EQ(again->GetDownloadId(), 0u);
    EXPECT_NE(again->GetPicture(), nullptr) << "the stored week is current: no download";
    EXPECT_EQ(server.requestCount(), requests);
}

TEST_F(DailyPuzzleTest, AWeekLaterDownloadsAgainWithoutEmptyingTheFolderTwice)
{
    server.addFile(kPath, WeekArchive(2026, 2));
    ASSERT_TRUE(Settled(AddTile()));
    // No archive holds this file, so it survives only if the second download leaves the folder's
    // contents in place.
    ASSERT_TRUE(WriteRaw(Daily("kept.txt"), "brought by this run"));

    // Seven days move the day of the year from 8 to 15, which is week 3, day 2.
    now += 7 * 24 * 3600;
    server.addFile(kPath, WeekArchive(2026, 3));
    CDailyPuzzle* tile = AddTile();
    ASSERT_NE(tile->GetDownloadId(), 0u);
    ASSERT_TRUE(Settled(tile));
    EXPECT_EQ(server.lastRequest().query.find("week=3&"), 0u);
    EXPECT_NE(tile->GetPicture(), nullptr);
    EXPECT_TRUE(Exists(Daily("kept.txt"))) << "the folder is emptied once a run";
}

TEST_F(DailyPuzzleTest, TheSameWeekOfAnotherYearIsNotCurrent)
{
    // The week number matches the clock and only the year differs, so a comparison by week alone
    // would wrongly accept the stored files.
    server.addFile(kPath, WeekArchive(2025, 2));
    ASSERT_TRUE(Settled(AddTile()));
    const int requests = server.requestCount();
    CDailyPuzzle* tile = AddTile();
    EXPECT_NE(tile->GetDownloadId(), 0u) << "a settings file of 2025 starts a new download";
    ASSERT_TRUE(Settled(tile));
    EXPECT_EQ(server.requestCount(), requests + 1);
}

TEST_F(DailyPuzzleTest, ASecondTileJoinsTheRunningDownload)
{
    testsupport::HttpTestServer::Behavior slow;
    // Small, delayed chunks keep the first download running when the second tile arrives, so that
    // tile joins it and does not simply find a stored week.
    slow.chunkDelayMs = 20;
    slow.chunkSize = 4096;
    server.setBehavior(kPath, slow);
    server.addFile(kPath, WeekArchive(2026, 2));
    CDailyPuzzle* first = AddTile();
    CDailyPuzzle* second = AddTile();
    EXPECT_EQ(second->GetDownloadId(), first->GetDownloadId());
    // Only the second tile is waited for: it must get its picture from a request it did not start.
    ASSERT_TRUE(Settled(second));
    EXPECT_NE(second->GetPicture(), nullptr);
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(DailyPuzzleTest, AFailedOrNonArchiveDownloadLeavesAnIdleIndicatorThatRetries)
{
    testsupport::HttpTestServer::Behavior error;
    error.status = 500;
    struct Case {
        const char* what;
        bool serverError;
    };
    // The server error comes first because the other case clears the behaviour it set. In the
    // second case the transfer itself succeeds and the content is what fails.
    for (const Case& c : {Case{"server error", true}, Case{"not an archive", false}}) {
        if (c.serverError) {
            server.setBehavior(kPath, error);
        } else {
            server.clearBehavior(kPath);
            server.addFile(kPath, "<html>not a zip</html>");
        }
        CDailyPuzzle* tile = AddTile();
        ASSERT_TRUE(Settled(tile)) << c.what;
        EXPECT_EQ(tile->GetPicture(), nullptr) << c.what;
        ASSERT_NE(tile->GetIndicator(), nullptr) << c.what;
        EXPECT_EQ(tile->GetIndicator()->getNumberOfRunningActions(), 0u) << c.what;
        EXPECT_FALSE(Click(tile, 480, 320)) << "no picture to tap: " << c.what;
        EXPECT_EQ(tapped, nullptr);
        if (!c.serverError) Screenshot("daily_tile_failed");

        // The indicator's position is relative to the tile, while Click takes scene coordinates.
        const ve::Vec2 indicator = tile->convertToWorldSpace(tile->GetIndicator()->getPosition());
        // Counted before the tap, so the difference of one below covers the retry and shows that
        // the tap on the spinning indicator sent nothing.
        const int requests = server.requestCount();
        EXPECT_TRUE(Click(tile, indicator.x, indicator.y)) << c.what;
        EXPECT_NE(tile->GetDownloadId(), 0u) << "a tap on the idle indicator retries: " << c.what;
        EXPECT_FALSE(Click(tile, indicator.x, indicator.y)) << "the spinning one falls through: " << c.what;
        ASSERT_TRUE(Settled(tile));
        EXPECT_EQ(server.requestCount(), requests + 1) << c.what;
        // The next case adds its tile at the same place, so this one is taken away first.
        tile->removeFromParent();
    }
}

}  // namespace
