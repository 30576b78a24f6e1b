#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/CGStorageData.h"
#include "data/GData.h"
#include "framework/events/CEventDispatcher.h"
#include "framework/events/CEventListener.h"
#include "framework/events/EventTypes.h"
#include "shell/CBaseScene.h"
#include "shell/CMainScene.h"
#include "shell/CModeScene.h"
#include "shell/CSceneMgr.h"
#include "shell/CSceneRegistry.h"
#include "tests/shell/ShellFixture.h"

namespace {

// A screen standing in for one that lives above the shell.
class StandIn : public CBaseScene {
public:
    StandIn(CSceneCallBack* callback, int argument) : CBaseScene(callback, "", false, false, false), argument(argument)
    {
    }
    void OnClose() override {}
    int argument;
};

ve::Scene* BuildStandIn(CSceneCallBack* callback, int argument)
{
    auto* scene = new StandIn(callback, argument);
    // Gives up the reference that new created; the scene lives on only if its receiver retains it.
    scene->autorelease();
    return scene;
}

// The scene changes the current choice reports.
struct SceneObserver : CGDataCallBack {
    void OnSceneChanged(int id) override { scenes.push_back(id); }
    std::vector<int> scenes;
};

class SceneMgrTest : public shell_test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Screen(true);
        LoadAllSheets();
        // CGData outlives the fixture and is handed a pointer to one of its members, so TearDown
        // must call Leave before the observer is destroyed.
        CGData::Instance().Join(&observer);
    }
    void TearDown() override
    {
        CGData::Instance().Leave(&observer);
        // Restores ids 2 to 15 whether or not the test replaced them, since the registry is shared
        // by all tests in the process. The manager itself goes later, with the fixture's members,
        // after the base TearDown has reset the director.
        for (int id = CSceneMgr::kMainMenu; id <= CSceneMgr::kTrash; ++id) CSceneRegistry::Replace(id, saved[id]);
        for (int mode = 0; mode < 4; ++mode) CSceneRegistry::ReplacePlay(mode, savedPlay[mode]);
        ShellTest::TearDown();
    }
    // Stand-ins for every id but the shell's own (2 and 7) and for the play scenes.
    void StandInsEverywhere()
    {
        // Starting at kPlay already leaves out the title screen, so only kMode has to be skipped.
        // Play scenes have a registry of their own, by mode, which the second loop fills.
        for (int id = CSceneMgr::kPlay; id <= CSceneMgr::kTrash; ++id)
            if (id != CSceneMgr::kMode) CSceneRegistry::Replace(id, &BuildStandIn);
        for (int mode = 0; mode < 4; ++mode) CSceneRegistry::ReplacePlay(mode, &BuildStandIn);
    }
    // The manager, with the title screen running.
    CSceneMgr& Manager()
    {
        // Built on first use, so that a test of the start-up can make its own manager instead. The
        // commands and scene ids of the start are cleared once, after the title screen is running;
        // later calls return the same manager and clear nothing.
        if (!mgr) {
            mgr = std::make_unique<CSceneMgr>();
            mgr->OnSceneEnd(nullptr, CSceneMgr::kMainMenu, 0);
            Step();
            commands.clear();
            observer.scenes.clear();
        }
        return *mgr;
    }
    // The screen shown after the director's switch.
    ve::Scene* Shown()
    {
        // OnSceneEnd only asks the director for a switch; the running scene changes in the main
        // loop. Each call therefore also advances the game by one frame.
        Step();
        return director->getRunningScene();
    }
    int32_t PlayTime() const { return CGStorageData::Instance()->Statistics().PlayTime(); }

    // The index is the scene id, because TearDown writes saved[id] back, so the entries must stay
    // in id order. Ids 0 and 1 have no screen and hold null. The initializers run when the fixture
    // is constructed, before a test can replace anything.
    SceneFactory saved[CSceneMgr::kPopMusic] = {nullptr,
                                                nullptr,
                                                CSceneRegistry::Find(CSceneMgr::kMainMenu),
                                                CSceneRegistry::Find(CSceneMgr::kPlay),
                                                CSceneRegistry::Find(CSceneMgr::kLevels),
                                                CSceneRegistry::Find(CSceneMgr::kSelect),
                                                CSceneRegistry::Find(CSceneMgr::kMore),
                                                CSceneRegistry::Find(CSceneMgr::kMode),
                                                CSceneRegistry::Find(CSceneMgr::kPackage),
                                                CSceneRegistry::Find(CSceneMgr::kShop),
                                                CSceneRegistry::Find(CSceneMgr::kPreview),
                                                CSceneRegistry::Find(CSceneMgr::kFile),
                                                CSceneRegistry::Find(CSceneMgr::kChooseImage),
                                                CSceneRegistry::Find(CSceneMgr::kMusic),
                                                CSceneRegistry::Find(CSceneMgr::kInProgress),
                                                CSceneRegistry::Find(CSceneMgr::kTrash)};
    SceneFactory savedPlay[4] = {CSceneRegistry::FindPlay(0), CSceneRegistry::FindPlay(1), CSceneRegistry::FindPlay(2),
                                 CSceneRegistry::FindPlay(3)};
    SceneObserver observer;
    std::unique_ptr<CSceneMgr> mgr;
};

}  // namespace

TEST_F(SceneMgrTest, StartUpMakesTheFoldersLoadsTheStorageAndReportsPortrait)
{
    // SetUp chose landscape, and the manager reads the option in its constructor, so portrait has
    // to be set first.
    SetLandscape(false);
    CSceneMgr manager;
    for (const char* folder : {"Info", "More", "Images", "BackgroundL", "OwnPicture", "Daily2"})
        EXPECT_TRUE(dir.exists(folder)) << folder;
    EXPECT_EQ(CGData::Instance().GetDir(), dir.path()) << "the current folder is the external storage folder";
    EXPECT_EQ(CGData::Instance().GetMode(), 0);
    EXPECT_EQ(CGData::Instance().GetFirstPlay(), 1) << "no storage file yet: a first play";
    EXPECT_EQ(Count("analytics_event view|Portrait|0"), 1);
    EXPECT_EQ(Count("change_oritation"), 0);
    EXPECT_TRUE(manager.GetRunFlag());

    // The first manager found no file. Writing one here is what lets the second manager, built
    // below, see a returning player.
    ASSERT_TRUE(CGStorageData::Instance()->SetDirty(true)) << "the storage file is written to the writable folder";
    ASSERT_TRUE(dir.exists("save.dat"));
    SetLandscape(true);
    commands.clear();
    // This constructor is expected to send exactly one command, whereas the portrait start above
    // is checked by count, as the fixture's set-up may have sent others.
    CSceneMgr again;
    EXPECT_EQ(CGData::Instance().GetFirstPlay(), 0) << "a stored file: not a first play";
    EXPECT_EQ(commands, std::vector<std::string>{"change_oritation"}) << "landscape turns the screen";
}

TEST_F(SceneMgrTest, EachIdSendsItsPageAndBannerRequestAndBuildsItsScreen)
{
    StandInsEverywhere();
    CSceneMgr& manager = Manager();
    struct Case {
        int id;
        const char* page;
        bool banner;
    };
    // kPlay, kMode and the two music ids are missing here because they do not follow this pattern;
    // they are checked separately. The title screen comes last, so it is the one below when the
    // music choice is pushed.
    const Case cases[] = {{CSceneMgr::kLevels, "level", true},
                          {CSceneMgr::kSelect, "select", false},
                          {CSceneMgr::kMore, "more", false},
                          {CSceneMgr::kPackage, "package", false},
                          {CSceneMgr::kShop, "shop", false},
                          {CSceneMgr::kPreview, "preview", false},
                          {CSceneMgr::kFile, "file", false},
                          {CSceneMgr::kChooseImage, "chooseimage", false},
                          {CSceneMgr::kInProgress, "inprogress", false},
                          {CSceneMgr::kTrash, "trash", false},
                          {CSceneMgr::kMainMenu, "main", false}};
    for (const Case& c : cases) {
        commands.clear();
        manager.OnSceneEnd(nullptr, c.id, 0);
        // The hide request goes out even for kLevels, whose row wants a banner, so the commands
        // cannot show the difference and the flag is read from the row instead.
        EXPECT_EQ(commands, (std::vector<std::string>{std::string("analytics_page ") + c.page, "hide_ad banner"}))
            << "id " << c.id;
        ASSERT_NE(CSceneMgr::FindRow(c.id), nullptr);
        EXPECT_EQ(CSceneMgr::FindRow(c.id)->banner, c.banner) << "id " << c.id;
        ve::Scene* shown = Shown();
        if (c.id == CSceneMgr::kMainMenu)
            EXPECT_NE(dynamic_cast<CMainScene*>(shown), nullptr) << "the title screen";
        else
            EXPECT_NE(dynamic_cast<StandIn*>(shown), nullptr) << "the registered screen of id " << c.id;
        EXPECT_EQ(CGData::Instance().GetScene(), c.id);
    }
    // Compared before the music choice, so the count is exactly one for each of the 11 cases;
    // Manager cleared the start's own entry.
    EXPECT_EQ(observer.scenes.size(), std::size(cases)) << "the observers hear of every switch";

    // The music choice goes on top of the running screen; 16 takes it off again.
    ve::Scene* below = director->getRunningScene();
    // A push keeps the scene below alive on the director's stack, so the pop must bring back the
    // very same object, not a rebuilt one.
    manager.OnSceneEnd(nullptr, CSceneMgr::kMusic, 0);
    EXPECT_NE(Shown(), below) << "id 13 is pushed";
    manager.OnSceneEnd(nullptr, CSceneMgr::kPopMusic, 0);
    EXPECT_EQ(Shown(), below) << "id 16 pops it";
}

TEST_F(SceneMgrTest, ModeChoiceDecodesItsArgument)
{
    CSceneMgr& manager = Manager();
    struct Case {
        int argument, back, next;
    };
    const int32_t levels = CSceneMgr::kLevels, title = CSceneMgr::kMainMenu, package = CSceneMgr::kPackage;
    // The manager has to hand the packed argument on unchanged: levels and levels make 262148,
    // title and package 131080, and the scene splits them again.
    for (const Case& c : {Case{CSceneMgr::ModeArgument(levels, levels), levels, levels},
                          Case{CSceneMgr::ModeArgument(title, package), title, package}}) {
        commands.clear();
        manager.OnSceneEnd(nullptr, CSceneMgr::kMode, c.argument);
        EXPECT_EQ(commands, (std::vector<std::string>{"analytics_page mode", "hide_ad banner"}));
        auto* mode = dynamic_cast<CModeScene*>(Shown());
        ASSERT_NE(mode, nullptr) << "the mode choice";
        EXPECT_EQ(mode->GetBackSceneId(), c.back);
        EXPECT_EQ(mode->GetNextSceneId(), c.next);
    }
}

TEST_F(SceneMgrTest, IdsWithoutScreenLeaveTheCurrentOne)
{
    CSceneMgr& manager = Manager();
    ve::Scene* title = director->getRunningScene();
    // With no factory the row for id 9 still exists, so its commands are sent before the lookup
    // comes up empty. TearDown restores the entry.
    CSceneRegistry::Replace(CSceneMgr::kShop, nullptr);  // a screen that has not landed
    manager.OnSceneEnd(nullptr, CSceneMgr::kShop, 0);
    EXPECT_EQ(commands, (std::vector<std::string>{"analytics_page shop", "hide_ad banner"}))
        << "the page and banner request still go out";
    EXPECT_EQ(Shown(), title) << "but nothing is built";

    for (int id : {0, static_cast<int>(CSceneMgr::kStartGame), 17}) {
        commands.clear();
        // One second passes for each id, so the play time must grow by one even though no screen
        // follows.
        ++shell_test::FakeTime();
        const int32_t before = PlayTime();
        manager.OnSceneEnd(nullptr, id, 0);
        EXPECT_TRUE(commands.empty()) << "id " << id << " reports nothing";
        EXPECT_EQ(Shown(), title) << "id " << id;
        EXPECT_EQ(PlayTime(), before + 1) << "the play time is still counted";
        EXPECT_EQ(CGData::Instance().GetScene(), id) << "the current choice still takes the id";
        EXPECT_EQ(observer.scenes.back(), id);
    }
}

TEST_F(SceneMgrTest, PlayDependsOnTheMode)
{
    StandInsEverywhere();
    CSceneMgr& manager = Manager();
    for (int mode = 0; mode < 4; ++mode) {
        // One scene id serves four play scenes: the current mode picks the factory and also the
        // digit at the end of the page name.
        CGData::Instance().SetMode(mode);
        commands.clear();
        manager.OnSceneEnd(nullptr, CSceneMgr::kPlay, 0);
        EXPECT_EQ(commands, (std::vector<std::string>{"analytics_page play" + std::to_string(mode), "hide_ad banner"}));
        EXPECT_NE(dynamic_cast<StandIn*>(Shown()), nullptr) << "the play scene of mode " << mode;
    }
    // Of the eight pairs of mode and orientation, only mode 0 in landscape goes without a banner.
    EXPECT_FALSE(CSceneMgr::PlayBanner(0, true)) << "no banner for the jigsaw in landscape";
    EXPECT_TRUE(CSceneMgr::PlayBanner(0, false));
    for (int mode = 1; mode < 4; ++mode) {
        EXPECT_TRUE(CSceneMgr::PlayBanner(mode, true));
        EXPECT_TRUE(CSceneMgr::PlayBanner(mode, false));
    }

    // CGData accepts a mode outside 0..3, so the manager has to cope: the page name still carries
    // the 7, but no play factory is looked up with success and the title screen is shown.
    CGData::Instance().SetMode(7);
    commands.clear();
    manager.OnSceneEnd(nullptr, CSceneMgr::kPlay, 0);
    EXPECT_EQ(commands, std::vector<std::string>{"analytics_page play7"}) << "no banner request outside 0..3";
    EXPECT_NE(dynamic_cast<CMainScene*>(Shown()), nullptr) << "the title screen in place of a play scene";
    // The mode lives in a singleton and would otherwise stay at 7 for the tests that follow.
    CGData::Instance().SetMode(0);
}

TEST_F(SceneMgrTest, PlayTimeCountsForwardSecondsOnly)
{
    CSceneMgr& manager = Manager();
    const int32_t start = PlayTime();
    // The mark stands at the manager's start, so the clock goes from 1000000 to 1000005 and the
    // switch adds 5, then moves the mark along.
    shell_test::FakeTime() += 5;
    manager.OnSceneEnd(nullptr, 0, 0);
    EXPECT_EQ(PlayTime(), start + 5);
    EXPECT_TRUE(dir.exists("save.dat")) << "the storage file is written";

    // The file is removed so that finding it again proves a new write.
    ASSERT_EQ(std::remove(dir.file("save.dat").c_str()), 0);
    manager.OnSceneEnd(nullptr, 0, 0);
    manager.SetPlayTime();
    EXPECT_EQ(PlayTime(), start + 5) << "two switches in the same second add nothing";
    EXPECT_FALSE(dir.exists("save.dat")) << "and write nothing";
    manager.Pause();
    EXPECT_TRUE(director->isPaused());
    EXPECT_TRUE(dir.exists("save.dat")) << "Pause writes all the same";
    manager.Resume();

    // The clock now reads 996405, behind the mark of 1000005. Nothing is added and the mark must
    // stay: had it moved back, the next count would add 3602 seconds instead of 2.
    shell_test::FakeTime() -= 3600;  // the clock is set back an hour
    manager.SetPlayTime();
    EXPECT_EQ(PlayTime(), start + 5);
    shell_test::FakeTime() += 3600 + 2;
    manager.SetPlayTime();
    EXPECT_EQ(PlayTime(), start + 5 + 2) << "counted again once the clock passed the mark";
}

TEST_F(SceneMgrTest, ResumeFollowsTheRunFlagAndRestartsTheMark)
{
    CSceneMgr& manager = Manager();
    manager.Pause();
    manager.SetRunFlag(false);  // the pause board is open
    // Resume sets the mark to 1000100 even while the director stays paused, so these 100 seconds
    // are not counted as play time later.
    shell_test::FakeTime() += 100;
    manager.Resume();
    EXPECT_TRUE(director->isPaused()) << "the pause board keeps the game paused";
    EXPECT_EQ(manager.GetPlayTimeMark(), shell_test::FakeTime()) << "the mark restarts anyway";
    manager.SetRunFlag(true);
    manager.Resume();
    EXPECT_FALSE(director->isPaused());
}

TEST_F(SceneMgrTest, EventElevenHidesAndShowsTheRunningScene)
{
    Manager();
    int others = 0;
    Korvo::CEventListener older(Korvo::kEventHideGame);
    // Returning false lets the event pass on. The counter is declared before the listener, so it
    // outlives the lambda that refers to it.
    older.Join([&](unsigned int, void*) {
        ++others;
        return false;
    });
    // The old manager must go first: a plain assignment would build the new one while the old
    // still listened.
    mgr.reset();
    mgr = std::make_unique<CSceneMgr>();  // joined after the older listener: asked first
    // The argument 1 hides the running scene and 0 shows it again.
    Korvo::CEventDispatcher::Instance()->Dispatch(Korvo::kEventHideGame, 1, nullptr);
    EXPECT_FALSE(director->getRunningScene()->isVisible());
    EXPECT_FALSE(director->isPaused()) << "hiding pauses nothing";
    EXPECT_EQ(others, 1) << "the event goes on to other listeners";
    Korvo::CEventDispatcher::Instance()->Dispatch(Korvo::kEventHideGame, 0, nullptr);
    EXPECT_TRUE(director->getRunningScene()->isVisible());
}
