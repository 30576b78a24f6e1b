// The package screen: the grid of installed packages and the three fixed
// tiles, scrolling, taps, "New" on "More Puzzles", and removal with its guard.
#include <string>
#include <vector>

#include "data/CGPuzzlesData.h"
#include "data/CGStorageData.h"
#include "data/CRemotePackageData.h"
#include "data/GData.h"
#include "data/PackageData.h"
#include "screens/CPackageNode.h"
#include "screens/CPackageScene.h"
#include "shell/CSceneMgr.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/CMessageBox.h"

namespace {

using namespace screens_test;

// Shows CPackageScene over a catalogue filled by Install and drives it with drags, the back key
// and direct calls to tile and message box handlers. Results are read from the tiles, from the
// recorder that notes which scene was asked for, and from disk and catalogue. Packages have to be
// installed before Packages() builds the screen. The catalogue, the record manager and the last
// seen list version outlive a test, so SetUp puts each in a known state.
class PackageSceneTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        CLocalPackageData::Instance().Reset();
        CGPuzzlesDataMgr::Instance()->Close();
        // The last seen version is set equal to the server list's, so "New" stays off unless a
        // test lowers it.
        CGStorageData::Instance()->Statistics().SetPackageListVersion(CRemotePackageData::Instance().GetVersion());
    }
    void TearDown() override
    {
        CLocalPackageData::Instance().Reset();
        CGPuzzlesDataMgr::Instance()->Close();
        ScreenFixture::TearDown();
    }
    // A downloaded package with its folder and thumbnail, in the catalogue.
    PackageInfo Install(const std::string& name, int count = 9, bool thumb = true)
    {
        PackageInfo info;
        info.name = name;
        info.location = "sdcard";
        info.count = count;
        info.version = 3;
        MakeDir(X() + name);
        if (thumb) {
            // The value varies with the length of the name so that thumbnails differ: 5 * 37 = 185
            // for "Birds". From seven letters on the cast wraps, 7 * 37 = 259 giving 3.
            EXPECT_TRUE(
                WriteJpeg(X() + name + "/thumb.jpg", 200, 200, static_cast<unsigned char>(name.size() * 37), 140, 90));
        }
        CLocalPackageData::Instance().Add(info);
        return info;
    }
    CPackageScene* Packages()
    {
        auto* screen = new CPackageScene(&recorder);
        screen->autorelease();
        return Show(screen);
    }
    // The removal question on the screen, or null.
    CInfoMessageBox<MessageBoxFunction>* Question(CPackageScene* screen)
    {
        for (ve::Node* child : screen->getChildren()) {
            // The first box among the direct children is returned, so an earlier question has to
            // be gone before the next one is looked up.
            if (auto* box = dynamic_cast<CInfoMessageBox<MessageBoxFunction>*>(child)) return box;
        }
        return nullptr;
    }
    CPackageNode* TileOf(CPackageScene* screen, const std::string& name)
    {
        for (CPackageNode* tile : screen->GetTiles()) {
            if (tile->GetPackage().name == name) return tile;
        }
        return nullptr;
    }
};

TEST_F(PackageSceneTest, PackagesThenTheFixedTilesFromTheTopLeft)
{
    struct Row {
        int packages;
        float firstX, firstY;  // the first catalogue package's tile
        float scrollBound;
    };
    // Places are 192 apart in rows of five from x = 96, and rows 230 apart from y = 485. They fill
    // from the end of the tile list, so the first package takes the last place. With 14 packages
    // there are 17 tiles; the last is in the fourth row, second column: x = 96 + 192 = 288, y =
    // 485 - 3 * 230 = -205.
    const Row rows[] = {{0, 0, 0, 0}, {1, 672, 485, 0}, {7, 864, 255, 0}, {14, 288, -205, 230}};
    for (const Row& row : rows) {
        // The singleton still holds the packages of the row before, which would add to this row's
        // count.
        CLocalPackageData::Instance().Reset();
        for (int i = 0; i < row.packages; ++i) Install("P" + std::to_string(i));
        CPackageScene* screen = Packages();
        const std::vector<CPackageNode*>& tiles = screen->GetTiles();
        ASSERT_EQ(tiles.size(), static_cast<size_t>(row.packages + 3)) << row.packages << " packages";
        EXPECT_EQ(screen->GetPackageTileCount(), row.packages);
        EXPECT_EQ(tiles[tiles.size() - 1]->GetPackage().name, "@More Puzzles");
        EXPECT_EQ(tiles[tiles.size() - 1]->getPosition(), ve::Vec2(96, 485));
        EXPECT_EQ(tiles[tiles.size() - 2]->GetPackage().name, "@In Progress");
        EXPECT_EQ(tiles[tiles.size() - 2]->getPosition(), ve::Vec2(288, 485));
        EXPECT_EQ(tiles[tiles.size() - 3]->GetPackage().name, "OwnPicture");
        EXPECT_EQ(tiles[tiles.size() - 3]->getPosition(), ve::Vec2(480, 485));
        if (row.packages > 0) EXPECT_EQ(tiles[0]->getPosition(), ve::Vec2(row.firstX, row.firstY));

        // The drag is far longer than any bound in the table, so the layer's final position is the
        // limit itself and not the finger's travel.
        Drag(480, 100, 0, 2000);
        EXPECT_FLOAT_EQ(screen->GetGridLayer()->getPosition().y, row.scrollBound) << "scrolled to the last row";
        Drag(480, 500, 0, -2000);
        EXPECT_FLOAT_EQ(screen->GetGridLayer()->getPosition().y, 0) << "and back to the first";
        EXPECT_EQ(recorder.count, 0) << "scrolls open nothing";
        if (row.packages == 7) Screenshot("packages");
    }
}

TEST_F(PackageSceneTest, APackageWithoutThumbnailGetsNoTile)
{
    Install("Birds");
    Install("Broken", 9, false);
    CPackageScene* screen = Packages();
    EXPECT_EQ(screen->GetPackageTileCount(), 1);
    EXPECT_EQ(TileOf(screen, "Broken"), nullptr);
    // The package without a tile leaves no gap: "Birds" has the first place after the three fixed
    // tiles, as if it were alone.
    EXPECT_EQ(TileOf(screen, "Birds")->getPosition(), ve::Vec2(672, 485));
}

TEST_F(PackageSceneTest, NewShowsWhileTheServerListIsNewerThanTheLastSeen)
{
    const int version = CRemotePackageData::Instance().GetVersion();
    ASSERT_GT(version, 0) << "the shipped server list has a version";
    EXPECT_EQ(TileOf(Packages(), "@More Puzzles")->GetTag(), nullptr);
    // One below the server list's version is enough to make the list count as newer.
    CGStorageData::Instance()->Statistics().SetPackageListVersion(version - 1);
    CPackageScene* screen = Packages();
    EXPECT_NE(TileOf(screen, "@More Puzzles")->GetTag(), nullptr);
    for (CPackageNode* tile : screen->GetTiles()) {
        if (tile->GetPackage().name != "@More Puzzles") EXPECT_EQ(tile->GetTag(), nullptr);
    }
    Screenshot("packages_new");
}

TEST_F(PackageSceneTest, TapsOpenTheLevelScreenInProgressOrTheShop)
{
    const PackageInfo birds = Install("Birds");
    {
        CGPuzzlesData records(birds);
        // The start picture is kept per mode. It is stored in the table of mode 2, the mode chosen
        // below, so that opening the package has to look there.
        records.Table(2).StartPicture() = 7;
        ASSERT_TRUE(records.Save());
    }
    CGData::Instance().SetMode(2);
    struct Row {
        float x, y, dy;
        int sceneId;  // -1: nothing opens
    };
    const Row rows[] = {
        {672, 485, 19, CSceneMgr::kLevels},  // a drag of 19 is still a tap
        {672, 485, 20, -1},                  // 20 is a scroll
        {288, 485, 0, CSceneMgr::kInProgress},
        {96, 485, 0, CSceneMgr::kShop},
        {480, 200, 0, -1},  // no tile there
    };
    for (const Row& row : rows) {
        // Level 1 is set again before each row, so the 7 checked below can only come from the
        // package's records.
        CGData::Instance().SetLevel(1);
        // A fresh recorder holds id -1, which is what the rows that open nothing expect to find
        // unchanged.
        recorder = SceneRecorder();
        Packages();
        Drag(row.x, row.y, 0, row.dy);
        EXPECT_EQ(recorder.id, row.sceneId) << "at (" << row.x << ", " << row.y << ") by " << row.dy;
        if (row.sceneId == CSceneMgr::kLevels) {
            EXPECT_EQ(CGData::Instance().GetPackage().name, "Birds");
            EXPECT_EQ(CGData::Instance().GetLevel(), 7) << "the mode's start picture";
            EXPECT_EQ(Sent("package"), 1) << "the analytics event";
        }
    }
    recorder = SceneRecorder();
    Packages();
    BackKey();
    EXPECT_EQ(recorder.id, CSceneMgr::kMode);
    EXPECT_EQ(recorder.argument, CSceneMgr::ModeArgument(CSceneMgr::kMainMenu, CSceneMgr::kPackage))
        << "the mode choice, back to the title, then here";
}

TEST_F(PackageSceneTest, RemovingAPackageAfterTheQuestion)
{
    for (int i = 0; i < 5; ++i) Install("P" + std::to_string(i));
    const PackageInfo birds = Install("Birds");
    CPackageScene* screen = Packages();
    Drag(480, 100, 0, 2000);
    // Six packages and three fixed tiles make nine, which fit in two rows of five, so even a long
    // drag leaves the layer at 0.
    ASSERT_FLOAT_EQ(screen->GetGridLayer()->getPosition().y, 0) << "6 packages: one row of packages to scroll";

    CPackageNode* tile = TileOf(screen, "Birds");
    // The handler is called directly and only asks; the folder stays until the box's first button
    // is pressed.
    tile->OnErase();
    CInfoMessageBox<MessageBoxFunction>* box = Question(screen);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLabel()->getString(), "Do you want to remove\nBirds?");
    Run(0.6f);
    Screenshot("package_remove_question");
    box->OnButton2(nullptr);  // Cancel
    // Time for the first box to close, since Question could otherwise return it again in place of
    // the second.
    Run(0.6f);
    EXPECT_TRUE(Exists(X() + "Birds/thumb.jpg"));
    EXPECT_NE(CLocalPackageData::Instance().Find("Birds"), nullptr);
    // The event is counted although nothing was removed, so it records the request and not the
    // deletion.
    EXPECT_EQ(Sent("Delete"), 1);

    tile->OnErase();
    Question(screen)->OnButton1(nullptr);  // Ok
    Run(0.6f);
    EXPECT_FALSE(Exists(X() + "Birds"));
    EXPECT_EQ(CLocalPackageData::Instance().Find("Birds"), nullptr);
    // The tile is still read after its package is gone, so the screen must hide it and not free it
    // during the removal.
    EXPECT_FALSE(tile->isVisible());
    EXPECT_EQ(screen->GetPackageTileCount(), 5);
    // Five packages and three fixed tiles remain; the hidden tile is no longer in the list.
    EXPECT_EQ(screen->GetTiles().size(), 8u);
    // "Birds" was installed last and held this place, next to the fixed tiles; "P4" moves up from
    // the fifth place in the row.
    EXPECT_EQ(TileOf(screen, "P4")->getPosition(), ve::Vec2(672, 485)) << "the others close up";
    EXPECT_EQ(Sent("Delete"), 2);
}

TEST_F(PackageSceneTest, APackageNamedLikeAnAppFolderIsNotDeleted)
{
    Install("Daily");
    ASSERT_TRUE(WriteRaw(X() + "Daily/info.txt.cpt", "week"));
    CPackageScene* screen = Packages();
    CPackageNode* tile = TileOf(screen, "Daily");
    ASSERT_NE(tile, nullptr);
    tile->OnErase();
    // Even with Ok pressed, the name decides: the folder, the catalogue entry and the tile all
    // stay. The tile must not vanish when the removal is refused, or the screen would disagree
    // with the catalogue.
    Question(screen)->OnButton1(nullptr);
    Run(0.6f);
    EXPECT_TRUE(Exists(X() + "Daily/info.txt.cpt"));
    EXPECT_NE(CLocalPackageData::Instance().Find("Daily"), nullptr);
    EXPECT_TRUE(tile->isVisible());
    EXPECT_EQ(screen->GetPackageTileCount(), 1);
}

}  // namespace
