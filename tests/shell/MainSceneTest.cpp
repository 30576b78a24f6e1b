/*
 * Runs the title screen and operates it as a player would, with taps at design coordinates and the
 * back key. The results are read from four places: the scene ends in the recorder, the platform
 * commands the fixture collects, the stored options and the download manager. Title builds and
 * runs a scene of the given orientation and then clears the commands, so a test sees only what its
 * own input causes. Taps inside the option and exit boxes go through InBox, which turns box
 * coordinates into screen ones. The last test registers its own daily tile to follow a tap through
 * to the chosen picture and mode.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "data/CGOptions.h"
#include "data/CGStorageData.h"
#include "data/GData.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "framework/events/CEventDispatcher.h"
#include "framework/events/EventTypes.h"
#include "framework/net/DownloadMgr.h"
#include "shell/CDailyTile.h"
#include "shell/CMainScene.h"
#include "shell/COptionDialog.h"
#include "shell/CSceneCallBack.h"
#include "tests/shell/ShellFixture.h"

namespace {

using shell_test::EndRecorder;

// The daily tile of the screens layer, stood in for: a node that hands every
// touch to the title's handler.
class StandInTile : public ve::Node, public CDailyTile {
public:
    explicit StandInTile(const TapCallback& onTap) : onTap(onTap) {}
    ve::Node* GetTileNode() override { return this; }
    int GetIndex() const override { return index; }
    // Accepts any touch wherever it lands, so a test can tap anywhere to reach the title's daily
    // handler.
    bool CheckClick(ve::Touch*) override
    {
        ++clicks;
        if (onTap) onTap(this);
        return true;
    }
    // Returned by reference so that a test can set the index of the next tile before the title
    // screen creates it.
    static int& NextIndex()
    {
        static int index = 3;
        return index;
    }
    TapCallback onTap;
    // Copied once at construction; a later change of NextIndex does not reach a tile that already
    // exists.
    int index = NextIndex();
    int clicks = 0;
};

// A plain function, because its address is what CDailyTile::Replace is given. The tile is
// autoreleased, so the scene that adds its node keeps it alive.
CDailyTile* MakeStandInTile(const CDailyTile::TapCallback& onTap)
{
    auto* tile = new StandInTile(onTap);
    tile->autorelease();
    return tile;
}

class MainSceneTest : public shell_test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        LoadAllSheets();
    }
    // A title screen of that orientation, running.
    CMainScene* Title(bool landscape)
    {
        // The orientation is set before Create, since the item places depend on it.
        Screen(landscape);
        CMainScene* scene = CMainScene::Create(&callback);
        director->runWithScene(scene);
        Step();
        commands.clear();
        return scene;
    }
    // A design point given from the lower-left corner of a centred box of w x h.
    static ve::Vec2 InBox(float w, float h, float x, float y)
    {
        // The boxes are centred on the screen, so half the size is taken off the centre to find
        // the lower-left corner. In landscape the options box starts at (480 - 340, 320 - 230) =
        // (140, 90), and its mark at (518, 152) is tapped at (658, 242).
        const ve::Vec2 centre = Globaldef::PosCenter();
        return ve::Vec2(centre.x - w / 2 + x, centre.y - h / 2 + y);
    }
    void TapAt(const ve::Vec2& p) { Tap(p.x, p.y); }

    EndRecorder callback;
};

// The options box is 680 x 460, its landscape mark at (518, 152), "Ok" at (340, 80).
const ve::Vec2 kLandscapeMark(518, 152), kSoundMark(518, 212), kOk(340, 80);
const float kBoxW = 680, kBoxH = 460;
// The exit box is 620 x 320, yes and no at (W / 3 - 20, 80) and (2 W / 3 + 20, 80).
const float kExitW = 620, kExitH = 320;

}  // namespace

TEST_F(MainSceneTest, ItemsFollowTheLayout)
{
    struct Case {
        bool landscape;
        std::vector<ve::Vec2> places;
        ve::Vec2 resume;
        float helpScale;
    };
    // The two lists do not match item by item: Resume is the fourth item in landscape, at (826,
    // 260), but the third in portrait, at (230, 64). Moving or reordering items in the title needs
    // the same change here.
    const Case cases[] = {
        {true, {{826, 480}, {760, 100}, {826, 370}, {826, 260}, {888, 100}, {908, 590}, {828, 590}}, {826, 260}, 1.0f},
        {false, {{320, 340}, {70, 80}, {230, 64}, {410, 64}, {590, 60}, {590, 140}, {590, 220}}, {230, 64}, 0.6f},
    };
    for (const Case& c : cases) {
        CMainScene* scene = Title(c.landscape);
        std::vector<ve::Vec2> places;
        for (ve::Node* item : scene->GetMenu()->getChildren()) places.push_back(item->getPosition());
        EXPECT_EQ(places, c.places) << "the items in creation order, landscape " << c.landscape;
        ASSERT_NE(scene->GetResumeItem(), nullptr);
        EXPECT_EQ(scene->GetResumeItem()->getPosition(), c.resume);
        EXPECT_FALSE(scene->GetResumeItem()->isEnabled()) << "no resume file: Resume is disabled";
        EXPECT_FLOAT_EQ(scene->GetHelpItem()->getScaleX(), c.helpScale);
        EXPECT_FLOAT_EQ(scene->GetLeaderboardsItem()->getScaleX(), 0.6f);
        EXPECT_FLOAT_EQ(scene->GetAchievementsItem()->getScaleY(), 0.6f);
        EXPECT_EQ(scene->GetDailyTile(), nullptr) << "no tile registered in these tests";
        Tap(c.resume.x, c.resume.y);
        EXPECT_TRUE(callback.ends.empty()) << "a disabled Resume does not react";
        ASSERT_TRUE(Screenshot(c.landscape ? "title_landscape" : "title_portrait"));
        Restart();
    }
}

TEST_F(MainSceneTest, ItemsReportTheirScreenOrCommand)
{
    struct Case {
        ve::Vec2 at;
        std::pair<int, int> end;  // id -1: no scene end
        std::vector<std::string> commands;
    };
    // The commands are compared as a whole list, so their order counts: the platform command comes
    // before the analytics event. Play packs two screen ids into its single argument, while More
    // sends 0.
    const Case cases[] = {
        {{826, 480},
         {CSceneMgr::kMode, CSceneMgr::ModeArgument(CSceneMgr::kMainMenu, CSceneMgr::kPackage)},
         {"analytics_event main|Play|0"}},
        {{826, 370}, {CSceneMgr::kMore, 0}, {"analytics_event main|More|0"}},
        {{888, 100}, {-1, 0}, {"faq", "analytics_event main|Help|0"}},
        {{908, 590}, {-1, 0}, {"show_leaderboard", "analytics_event main|Leaderboards|0"}},
        {{828, 590}, {-1, 0}, {"show_achievement", "analytics_event main|Achievements|0"}},
    };
    for (const Case& c : cases) {
        callback.ends.clear();
        CMainScene* scene = Title(true);
        Tap(c.at.x, c.at.y);
        // An id below 0 marks items that leave the title running and only send commands.
        if (c.end.first < 0)
            EXPECT_TRUE(callback.ends.empty());
        else
            EXPECT_EQ(callback.ends, (std::vector<std::pair<int, int>>{c.end}));
        EXPECT_EQ(commands, c.commands);
        (void)scene;
        Restart();
    }
}

TEST_F(MainSceneTest, LandscapeMarkTappedTwiceChangesNothing)
{
    CMainScene* scene = Title(true);
    // Saving first settles the change the fixture made, and removing the file afterwards means
    // that any options.dat found at the end was written by closing the box.
    CGOptions::Instance()->Save();  // the fixture's own change of the option
    std::remove(dir.file("options.dat").c_str());
    Tap(760, 100);  // Options
    EXPECT_FALSE(scene->GetMenu()->isVisible()) << "the title's menu hides behind the box";
    // Gives the box time to open before it is tapped; closing gets the same time before the
    // results are checked.
    Run(0.6f);
    TapAt(InBox(kBoxW, kBoxH, kLandscapeMark.x, kLandscapeMark.y));
    TapAt(InBox(kBoxW, kBoxH, kLandscapeMark.x, kLandscapeMark.y));
    TapAt(InBox(kBoxW, kBoxH, kOk.x, kOk.y));
    Run(0.6f);
    EXPECT_TRUE(scene->GetMenu()->isVisible()) << "the menu comes back";
    EXPECT_TRUE(CGOptions::Instance()->GetLandscapeMode()) << "the option is unchanged";
    EXPECT_EQ(Count("change_oritation"), 0);
    EXPECT_FALSE(dir.exists("options.dat")) << "nothing changed: nothing written";
    EXPECT_EQ(Count("analytics_event main|Options|0"), 1);
}

TEST_F(MainSceneTest, LandscapeMarkTappedOnceTurnsTheScreenOnClose)
{
    CMainScene* scene = Title(true);
    Tap(760, 100);
    Run(0.6f);
    ASSERT_TRUE(Screenshot("options_dialog"));
    TapAt(InBox(kBoxW, kBoxH, kLandscapeMark.x, kLandscapeMark.y));
    EXPECT_TRUE(CGOptions::Instance()->GetLandscapeMode()) << "only the mark flips while the box is open";
    // The option and the screen change only on closing, where the mark is compared with the stored
    // option. That is why two taps on the mark in the test above cancel each other and one tap
    // here has an effect.
    BackKey();  // as "Ok"
    Run(0.6f);
    EXPECT_FALSE(CGOptions::Instance()->GetLandscapeMode()) << "toggled when the box closed";
    EXPECT_TRUE(dir.exists("options.dat")) << "the options are written";
    EXPECT_EQ(Count("change_oritation"), 1) << "one orientation command";
    EXPECT_FALSE(scene->GetLandscapeAtOptions());
    EXPECT_TRUE(callback.ends.empty()) << "the rebuild waits for the orientation event";
    // Sent by hand in place of the platform's answer to the orientation command. Rebuilding before
    // that answer would lay the title out for the old screen.
    Korvo::CEventDispatcher::Instance()->Dispatch(Korvo::kEventOrientationChanged, 0, nullptr);
    EXPECT_EQ(callback.ends, (std::vector<std::pair<int, int>>{{CSceneMgr::kMainMenu, 0}}))
        << "event 258 rebuilds the title";
    // Puts back the landscape option that closing the box turned off.
    SetLandscape(true);
}

TEST_F(MainSceneTest, SoundMarkTogglesAtOnce)
{
    Title(true);
    // Read and not assumed, so the test works with either starting value. The last tap returns the
    // option to it.
    const bool before = CGOptions::Instance()->GetSoundFx();
    Tap(760, 100);
    Run(0.6f);
    TapAt(InBox(kBoxW, kBoxH, kSoundMark.x, kSoundMark.y));
    EXPECT_NE(CGOptions::Instance()->GetSoundFx(), before) << "sound changes while the box is open";
    TapAt(InBox(kBoxW, kBoxH, 20, 20));  // outside every mark: taken, nothing changes
    EXPECT_NE(CGOptions::Instance()->GetSoundFx(), before);
    EXPECT_TRUE(callback.ends.empty());
    TapAt(InBox(kBoxW, kBoxH, kSoundMark.x, kSoundMark.y));
    EXPECT_EQ(CGOptions::Instance()->GetSoundFx(), before);
}

TEST_F(MainSceneTest, ExitYesStopsDownloadsAndEndsTheApp)
{
    struct Case {
        bool yes;
        std::vector<std::string> after;
    };
    const Case cases[] = {{true, {"exit exit"}}, {false, {}}};
    // The download must still be waiting at the check, also in a slow sanitized build.
    server.setStallTimeoutMs(120000);
    // The server accepts the request but stalls, which keeps the download alive until something
    // stops it. Otherwise it could finish by itself and look as if it had been stopped.
    server.setBehavior("/slow.zip", [] {
        testsupport::HttpTestServer::Behavior b;
        b.stall = true;
        return b;
    }());
    for (const Case& c : cases) {
        CMainScene* scene = Title(true);
        const std::string url = server.url("/slow.zip");
        Korvo::CDownloadMgr::Instance()->Download(url, dir.file("slow.zip"), nullptr, nullptr, nullptr);
        BackKey();
        ASSERT_NE(scene->GetDimLayer(), nullptr);
        EXPECT_TRUE(scene->GetDimLayer()->isVisible()) << "the screen is dimmed behind the box";
        EXPECT_EQ(commands, std::vector<std::string>{"analytics_event main|Exit|0"});
        EXPECT_NE(Korvo::CDownloadMgr::Instance()->GetId(url), 0u) << "opening the box stops nothing";
        Run(0.6f);
        if (c.yes) ASSERT_TRUE(Screenshot("exit_dialog"));
        // Drops the analytics event of opening the box, so that the next comparison holds only
        // what the answer causes.
        commands.clear();
        // The yes button lies at 620 / 3 - 20, about 186.7, from the left edge of the box and 80
        // above its bottom.
        if (c.yes)
            TapAt(InBox(kExitW, kExitH, kExitW / 3 - 20, 80));
        else
            BackKey();  // as "no"
        Run(0.6f);
        EXPECT_EQ(commands, c.after);
        EXPECT_FALSE(scene->GetDimLayer()->isVisible());
        // An id of 0 means the manager no longer knows the address. One comparison covers both
        // cases: gone after yes, still there after no.
        EXPECT_EQ(Korvo::CDownloadMgr::Instance()->GetId(url) == 0u, c.yes) << "only yes stops the downloads";
        // After "no" the stalled download is still waiting and would carry over into what follows.
        Korvo::CDownloadMgr::Instance()->Stop();
        Restart();
    }
}

TEST_F(MainSceneTest, DailyTileStartsTheLevelScreenInTheLastMode)
{
    // Has to come before a title is built, because the scene makes its tile from the registered
    // function while it is created.
    CDailyTile::Replace(&MakeStandInTile);
    struct Case {
        int32_t lastMode;
        int mode;
    };
    // A stored mode of 2 is taken over as it is, while 4 and -1 both fall back to mode 0, so a bad
    // stored value cannot reach the level screen.
    for (const Case& c : {Case{2, 2}, Case{4, 0}, Case{-1, 0}}) {
        callback.ends.clear();
        CGStorageData::Instance()->Statistics().SetLastMode(c.lastMode);
        // Differs from the default of 3, so finding level 5 afterwards shows that the number came
        // from this tile.
        StandInTile::NextIndex() = 5;
        CMainScene* scene = Title(true);
        ASSERT_NE(scene->GetDailyTile(), nullptr) << "the registered tile is made";
        EXPECT_EQ(scene->GetDailyTile()->GetTileNode()->getPosition(), ve::Vec2(150, 150));
        Tap(500, 500);  // anywhere: the tile decides
        // The cast is valid because the function registered above makes no other type of tile.
        EXPECT_EQ(static_cast<StandInTile*>(scene->GetDailyTile())->clicks, 1) << "the touch's end goes to the tile";
        ASSERT_EQ(callback.ends, (std::vector<std::pair<int, int>>{{CSceneMgr::kLevels, 0}}))
            << "on to the level screen";
        // No picture of "Daily" could be kept (slot below 1): the downloaded one is played.
        EXPECT_EQ(CGData::Instance().GetPackage().name, "Daily");
        EXPECT_EQ(CGData::Instance().GetLevel(), 5) << "the tile's picture";
        EXPECT_EQ(CGData::Instance().GetMode(), c.mode) << "stored last mode " << c.lastMode;
        EXPECT_EQ(Count("analytics_event main|Daily|0"), 1);
        Restart();
    }

    callback.ends.clear();
    CMainScene* scene = Title(false);
    EXPECT_EQ(scene->GetDailyTile()->GetTileNode()->getPosition(), ve::Vec2(500, 810)) << "portrait place";
    // A tile the scene did not create, passed straight to the handler. OnDaily has to compare it
    // with its own tile before it changes the level or ends the scene.
    StandInTile other(nullptr);
    scene->OnDaily(&other);
    EXPECT_TRUE(callback.ends.empty()) << "only the scene's own tile counts";
}
