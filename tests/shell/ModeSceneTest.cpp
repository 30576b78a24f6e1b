/*
 * Drives the mode choice screen with taps, the back key and direct calls, then checks what it
 * leaves behind: the ends it reports to the recorder, the mode and level in CGData, and the last
 * mode in the stored statistics. Tests that need touches go through Choice, which puts the scene
 * on the director; the others work on a scene that is never run, or on none. The game data and the
 * storage are singletons, so the tests set the values they depend on before acting.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "data/CGPuzzlesData.h"
#include "data/CGStorageData.h"
#include "data/GData.h"
#include "data/PackageInfo.h"
#include "shell/CModeScene.h"
#include "shell/CSceneCallBack.h"
#include "shell/CSceneMgr.h"
#include "tests/shell/ShellFixture.h"

namespace {

using shell_test::EndRecorder;

class ModeSceneTest : public shell_test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        LoadAllSheets();
        PackageInfo package;
        package.name = "Sea_and_Sky";
        CGData::Instance().SetPackage(package);
        records = CGPuzzlesDataMgr::Instance()->GetPuzzleData(package);
        ASSERT_NE(records, nullptr);
    }
    CModeScene* Choice(bool landscape, int argument)
    {
        // The orientation has to be set before the scene is created, since the items sit at
        // different design positions in landscape and portrait. The Step after runWithScene makes
        // the scene the running one, so that taps reach it.
        Screen(landscape);
        CModeScene* scene = CModeScene::Create(&callback, argument);
        director->runWithScene(scene);
        Step();
        return scene;
    }

    EndRecorder callback;
    CGPuzzlesData* records = nullptr;
};

}  // namespace

TEST_F(ModeSceneTest, ArgumentHoldsBackAndNextIds)
{
    struct Case {
        int32_t argument, back, next;
    };
    // The first argument packs 2 and 8 into 131080. The last has its top bit set and is negative
    // as an int32_t: a signed shift would give -1 for the back id instead of 65535.
    const Case cases[] = {
        {(CSceneMgr::kMainMenu << 16) | CSceneMgr::kPackage, CSceneMgr::kMainMenu, CSceneMgr::kPackage},
        {(CSceneMgr::kLevels << 16) | CSceneMgr::kLevels, CSceneMgr::kLevels, CSceneMgr::kLevels},
        {static_cast<int32_t>(0xFFFF0000u | CSceneMgr::kPlay), 0xFFFF, CSceneMgr::kPlay}};
    for (const Case& c : cases) {
        CModeScene* scene = CModeScene::Create(&callback, c.argument);
        EXPECT_EQ(scene->GetBackSceneId(), c.back) << "the upper 16 bits, read as unsigned";
        EXPECT_EQ(scene->GetNextSceneId(), c.next);
    }
}

TEST_F(ModeSceneTest, PictureComesFromTheRecordsHeadClamped)
{
    struct Case {
        int mode;
        int32_t head;
        int picture;
    };
    // Heads are clamped to 1..256: 0 and -5 become 1, 300 becomes 256, while 17 and 256 pass
    // unchanged.
    const Case cases[] = {{0, 0, 1}, {1, 17, 17}, {2, 300, 256}, {3, -5, 1}, {0, 256, 256}};
    for (const Case& c : cases) {
        records->Table(c.mode).StartPicture() = c.head;
        EXPECT_EQ(CModeScene::StartPictureOf(c.mode), c.picture) << "mode " << c.mode << ", head " << c.head;
    }
}

TEST_F(ModeSceneTest, ChoosingAModeSetsTheChoiceAndGoesOn)
{
    // Landscape places of each mode's picture and caption items.
    const ve::Vec2 pictures[] = {{330, 520}, {560, 410}, {330, 222}, {560, 112}};
    const ve::Vec2 captions[] = {{214, 464}, {680, 464}, {214, 166}, {680, 166}};
    for (int mode = 0; mode < 4; ++mode) {
        for (const ve::Vec2& at : {pictures[mode], captions[mode]}) {
            callback.ends.clear();
            // A different picture for each mode, 40 to 43, shows that the level comes from the
            // chosen mode's own record.
            records->Table(mode).StartPicture() = 40 + mode;
            // No mode is -1, so a last mode left by the previous tap cannot satisfy the check
            // below.
            CGStorageData::Instance()->Statistics().SetLastMode(-1);
            Choice(true, CSceneMgr::ModeArgument(CSceneMgr::kMainMenu, CSceneMgr::kPackage));
            Tap(at.x, at.y);
            ASSERT_EQ(callback.ends, (std::vector<std::pair<int, int>>{{CSceneMgr::kPackage, 0}}))
                << "on to the next id, mode " << mode;
            EXPECT_EQ(CGData::Instance().GetMode(), mode);
            EXPECT_EQ(CGData::Instance().GetLevel(), 40 + mode) << "the last picture of that mode";
            EXPECT_EQ(CGStorageData::Instance()->Statistics().LastMode(), mode) << "kept as the last chosen mode";
            Restart();
        }
    }
}

TEST_F(ModeSceneTest, TheSameModeAgainLeavesTheStorageFileAlone)
{
    CStatistics& stats = CGStorageData::Instance()->Statistics();
    CGStorageData::Instance()->SetFileName(dir.file("save.dat").c_str());
    CGStorageData::Instance()->SetDirty(false);  // a write that failed in an earlier test leaves it set
    // The current and the last mode agree, so UpdateMode has nothing to change.
    CGData::Instance().SetMode(2);
    stats.SetLastMode(2);
    CModeScene* scene = CModeScene::Create(&callback, CSceneMgr::ModeArgument(CSceneMgr::kLevels, CSceneMgr::kLevels));
    scene->UpdateMode();
    EXPECT_FALSE(dir.exists("save.dat")) << "nothing to keep: nothing written";

    // Now they differ: UpdateMode moves the last mode from 2 to 1 in memory only, and
    // SetDirty(true) below does the writing.
    CGData::Instance().SetMode(1);
    scene->UpdateMode();
    EXPECT_EQ(stats.LastMode(), 1);
    EXPECT_FALSE(dir.exists("save.dat")) << "the value waits for the storage file's next write";
    CGStorageData::Instance()->SetDirty(true);
    EXPECT_TRUE(dir.exists("save.dat"));
}

TEST_F(ModeSceneTest, CloseAndBackKeyGoBack)
{
    for (bool key : {false, true}) {
        callback.ends.clear();
        Choice(false, CSceneMgr::ModeArgument(CSceneMgr::kLevels, CSceneMgr::kLevels));
        if (key)
            BackKey();
        else
            Tap(610, 930);  // the close item in portrait
        EXPECT_EQ(callback.ends, (std::vector<std::pair<int, int>>{{CSceneMgr::kLevels, 0}}))
            << (key ? "back key" : "close item");
        // The recorder only notes the end and switches nothing, so the mode screen is still there
        // to be drawn.
        if (!key) ASSERT_TRUE(Screenshot("mode_portrait"));
        Restart();
    }
    Choice(true, CSceneMgr::ModeArgument(CSceneMgr::kMainMenu, CSceneMgr::kPackage));
    ASSERT_TRUE(Screenshot("mode_landscape"));
}
