#include "framework/files/Help.h"
#include "services/AdInfo.h"
#include "services/CLAIdMgr.h"

#include "tests/services/ServicesTestSupport.h"

using namespace services_test;

namespace {
class LeaderboardIds : public ServicesTest {};
class HouseAds : public ServicesTest {};
}  // namespace

TEST_F(LeaderboardIds, SectionsAreSeparateAndTheLaterRecordWins)
{
    ASSERT_TRUE(WriteResource("ids.txt",
                              "Leaderboard {\nid=1,val=board.one\nid=2,val=board.two\nid=2,val=board.two.b\n}\n"
                              "Achievement {\nid=1,val=ach.one\nval=ach.zero\n}\n"));
    const CLAIdMgr table("ids.txt");
    EXPECT_EQ(table.GetLeaderboardId(1), "board.one") << "board 1 from its own section";
    EXPECT_EQ(table.GetAchievementId(1), "ach.one") << "achievement 1 from its own section";
    EXPECT_EQ(table.GetLeaderboardId(2), "board.two.b") << "the later record of one id wins";
    EXPECT_EQ(table.GetAchievementId(0), "ach.zero") << "a record without id counts as id 0";
    EXPECT_EQ(table.GetAchievementId(2), "") << "an unlisted number has no id";

    const CLAIdMgr missing("none.txt");
    EXPECT_EQ(missing.GetLeaderboardId(1), "") << "a missing file gives empty tables";
}

TEST_F(LeaderboardIds, ScoresAndAchievementsGoOutUnderThePlatformIds)
{
    // The process-wide table reads "la.txt" once, from the search paths.
    ASSERT_TRUE(WriteResource("la.txt", "Leaderboard {\nid=3,val=vestro.board.rotation\n}\n"
                                        "Achievement {\nid=1,val=vestro.ach.ten\n}\n"));
    Help::SubmitScore(3, 125);
    Help::SubmitScore(9, -1);
    Help::EnableAchievement(1);
    Help::EnableAchievement(7);
    EXPECT_EQ(Commands(), (std::vector<std::string>{
                              "submit_score" + kArg + "vestro.board.rotation" + kJoin + "125",
                              "submit_score" + kArg + kJoin + "-1",
                              "enable_achievement" + kArg + "vestro.ach.ten",
                              "enable_achievement",
                          }))
        << "board and achievement numbers become the platform's ids; an unknown achievement sends the command alone";
}

TEST_F(HouseAds, GameDescriptorFromTheWritableFolder)
{
    ASSERT_TRUE(WriteResource("ad.txt", "game {\nname=Vestro\\tColors,info=Paint\\255 draw,url=http://x/y?a=1\n"
                                        "name=Second\n}\n"));
    const AdInfo ad("ad.txt");
    EXPECT_EQ(ad.name, "Vestro\tColors") << "the name is unescaped";
    EXPECT_EQ(ad.info, "Paint, draw") << "\\255 stands for a comma";
    EXPECT_EQ(ad.url, "http://x/y?a=1") << "the url stays as written";
    EXPECT_EQ(ad.icon, dir.file("icon.png")) << "the icon sits in the writable folder";

    const AdInfo none("missing.txt");
    EXPECT_TRUE(none.name.empty() && none.info.empty() && none.icon.empty() && none.url.empty())
        << "without the file every field stays empty";
}

TEST_F(HouseAds, BarDescriptorAndItsModes)
{
    struct Case {
        std::string modeText;
        int32_t mode;
    };
    const std::vector<Case> cases = {{"none", 0}, {"self", 1}, {"ad", 2}, {"Ad", 3}, {"banner", 3}, {"", 3}};
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteResource("bar.txt", "ad {\npicture=bar.png,url=http://x,mode=" + c.modeText + "\n}\n"));
        const AdBarInfo bar("bar.txt", dir.path());
        EXPECT_EQ(bar.mode, c.mode) << "mode text \"" << c.modeText << "\"";
        EXPECT_EQ(bar.picture, dir.file("bar.png")) << "the picture is under the given folder";
        EXPECT_EQ(bar.url, "http://x");
    }
    const AdBarInfo none("nothing.txt", dir.path());
    EXPECT_EQ(none.mode, AdBarInfo::kModeOther) << "no file: mode 3";
    EXPECT_TRUE(none.url.empty() && none.picture.empty()) << "no file: url and picture empty";
}
