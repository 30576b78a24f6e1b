// Removing an installed package: only the package's own folder goes, and names
// that are not a package's folder delete nothing.
#include <vector>

#include "data/InprogressMgr.h"
#include "data/PackageData.h"
#include "data/PackageInfo.h"
#include "screens/CPackageRemover.h"
#include "tests/screens/ScreensTestSupport.h"

namespace {

using namespace screens_test;

// Runs CPackageRemover::Remove on packages set up in the three places that know them: a folder on
// disk, the installed catalogue and the in-progress registry. One test checks that a removal
// clears all three for the named package alone, the other that refused names leave disk and
// catalogue as they were. The catalogue is a singleton and is reset around each test, while the
// registry is new for each.
class PackageRemoverTest : public FolderFixture {
protected:
    // The registry finds a game's save through the installed catalogue.
    void SetUp() override
    {
        FolderFixture::SetUp();
        catalogue.Reset();
    }
    void TearDown() override
    {
        catalogue.Reset();
        FolderFixture::TearDown();
    }
    PackageInfo Package(const std::string& name)
    {
        PackageInfo info;
        info.name = name;
        info.location = "sdcard";
        info.count = 4;
        return info;
    }
    // The package's folder with a picture and a save, its catalogue entry and a
    // registry entry of mode 1.
    void Install(const PackageInfo& info)
    {
        MakeDir(X() + info.name);
        ASSERT_TRUE(WriteRaw(X() + info.name + "/1.jpg.cpt", "picture"));
        ASSERT_TRUE(WriteRaw(X() + info.name + "/1_0_4_1.sav", "game"));
        catalogue.Add(info);
        // Param 0, side 4 and picture 1 under mode 1 match the save 1_0_4_1.sav written above, so
        // entry and file describe the same game.
        registry.Add(1, InprogressData(0, 4, 1, 10, info.name));
    }

    CLocalPackageData& catalogue = CLocalPackageData::Instance();
    CInprogressMgr registry;
};

TEST_F(PackageRemoverTest, RemovesThePackagesFolderGamesAndCatalogueEntry)
{
    Install(Package("Birds"));
    // The second package is the control: its folder, catalogue entry and game must all outlive the
    // removal of the first.
    Install(Package("Sea"));

    ASSERT_TRUE(CPackageRemover::Remove(Package("Birds"), catalogue, registry));

    EXPECT_FALSE(Exists(X() + "Birds"));
    EXPECT_TRUE(Exists(X() + "Sea/1.jpg.cpt"));
    EXPECT_EQ(catalogue.Find("Birds"), nullptr);
    // A second catalogue read from the file proves the removal was written out, which the
    // singleton in memory could not show.
    CLocalPackageData saved;
    saved.LoadFromFile(CLocalPackageData::FileName(), false, true, true, false);
    EXPECT_EQ(saved.Find("Birds"), nullptr) << "the catalogue is saved";
    EXPECT_NE(saved.Find("Sea"), nullptr);
    std::vector<InprogressData> games;
    registry.GetList(1, games, 0);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].name, "Sea");
}

TEST_F(PackageRemoverTest, NamesOfNoPackageFolderDeleteNothing)
{
    ASSERT_TRUE(WriteRaw(X() + "resume", "kept"));
    // An empty name or "." would make the path the writable folder itself, and ".." its parent.
    // "DAILY2" shows that neither upper case nor a digit after the name gets round the check.
    for (const char* name : {"", ".", "..", "@More Puzzles", "Info", "images", "OwnPicture", "Daily", "DAILY2", "More",
                             "BackgroundL", "package", "save.dat", "a/b"}) {
        const PackageInfo info = Package(name);
        // The name is put in the catalogue first, so the last check of the round can tell a
        // refusal from an entry that was never there.
        catalogue.Add(info);
        const std::string folder = X() + "Info";
        MakeDir(folder);
        // Written again in each round, so that every name is judged against a complete folder.
        ASSERT_TRUE(WriteRaw(folder + "/remotepackage.txt.cpt", "list"));

        EXPECT_FALSE(CPackageRemover::IsRemovableName(name)) << name;
        EXPECT_FALSE(CPackageRemover::Remove(info, catalogue, registry)) << name;
        EXPECT_TRUE(Exists(folder + "/remotepackage.txt.cpt")) << name;
        EXPECT_TRUE(Exists(X() + "resume")) << "the writable folder stays whole for \"" << name << "\"";
        EXPECT_NE(catalogue.Find(name), nullptr) << name;
    }
    // Beginning with a reserved name is not enough to be refused: "Info2" and "Daily_Extra" are
    // still ordinary packages.
    for (const char* name : {"Birds", "Daily_Extra", "Info2"}) EXPECT_TRUE(CPackageRemover::IsRemovableName(name));
}

}  // namespace
