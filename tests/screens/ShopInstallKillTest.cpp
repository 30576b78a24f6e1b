// A process killed (SIGKILL) while a package archive installs, at moments spread
// over the whole install: afterwards the catalogue lists the old install or the new
// one whole, never a package with a cut or missing picture; the next shop does not
// take a half-moved folder for a whole package; records and saves stay; and the
// start-up sweep leaves no temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "data/PackageData.h"
#include "engine/io/DiskSync.h"
#include "framework/files/Help.h"
#include "framework/net/DownloadMgr.h"
#include "framework/platform/CEnviroment.h"
#include "screens/CShopList.h"
#include "screens/CShopNode.h"
#include "tests/screens/ShopTestSupport.h"
#include "tests/support/GameTest.h"
#include "tests/support/KilledChild.h"
#include "tests/support/RawFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZipFixture.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;  // name in the package folder -> content

// Bytes that do not compress, so that unpacking takes a while.
std::string Noise(size_t size, uint32_t seed)
{
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = char((seed = seed * 1103515245u + 12345u) >> 24);
    return bytes;
}

// A package's pictures, small copies and thumbnail, as an archive brings them.
Files PackageFiles(int count, uint32_t seed, size_t size)
{
    Files files;
    for (int n = 1; n <= count; ++n) {
        files[std::to_string(n) + ".jpg.cpt"] = Noise(size, seed + n);
        files["s" + std::to_string(n) + ".jpg.cpt"] = Noise(size / 4, seed + 100 + n);
    }
    files["thumb.jpg.cpt"] = Noise(size / 8, seed + 999);
    return files;
}

class shop_InstallKill : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The catalogue is read back through the framework's read hook, as in the game.
        Help::InstallResourceReadHook();
        fs::create_directories(dir.file("external"));
        fs::create_directories(dir.file("write"));
        CEnviroment::Instance()->Init(dir.file("external").c_str(), dir.file("write").c_str(),
                                      shop_test::kAppId.c_str(), "player42", shop_test::kAppId.c_str(), "en");
        older = shop_test::ServerEntry("Birds", 1, 4, 1);
        newer = shop_test::ServerEntry("Birds", 2, 6, 1);
        oldFiles = PackageFiles(older.count, 1000, 60 * 1024);
        newFiles = PackageFiles(newer.count, 5000, 160 * 1024);
        std::vector<testsupport::ZipEntry> entries = {{"Birds/", ""}};
        for (const auto& [name, content] : newFiles) entries.push_back({"Birds/" + name, content});
        ASSERT_TRUE(testsupport::ZipBytes(entries, &archive));
    }

    // The external writable folder (ends with "/").
    std::string X() const { return dir.file("write/"); }

    // The device before the update: the package's records and a save in its folder,
    // the older install's files and catalogue entry unless `fresh`, the archive as
    // downloaded.
    void Prepare(bool fresh)
    {
        fs::remove_all(X());
        fs::create_directories(X() + "Birds");
        if (!fresh) {
            for (const auto& [name, content] : oldFiles)
                ASSERT_TRUE(testsupport::WriteRaw(X() + "Birds/" + name, content));
        }
        ASSERT_TRUE(testsupport::WriteRaw(X() + "Birds/save.dat", std::string("records")));
        ASSERT_TRUE(testsupport::WriteRaw(X() + "Birds/0_0_3_1.sav", std::string("a game")));
        CLocalPackageData catalogue;
        if (!fresh) catalogue.Add(older);
        ASSERT_TRUE(catalogue.Save());
        ASSERT_TRUE(testsupport::WriteRaw(X() + "Birds.zip", archive));
    }

    // What the shop does once the download arrived: the manager installs the
    // archive, then the node enters the descriptor into the catalogue.
    void Install() const
    {
        if (!Korvo::CDownloadMgr::Unpack(X() + "Birds.zip", CShopNode::FinalEntry(newer))) return;
        CLocalPackageData catalogue;
        catalogue.Load();
        catalogue.Add(newer);
        catalogue.Save();
    }

    // Every picture file in the package folder, whole as one install wrote it.
    void ExpectEveryFileWhole() const
    {
        for (const auto& entry : fs::directory_iterator(X() + "Birds")) {
            const std::string name = entry.path().filename().string();
            if (name == "save.dat" || name == "0_0_3_1.sav") continue;
            const testsupport::Bytes bytes = testsupport::ReadRaw(entry.path().string());
            const std::string content(bytes.begin(), bytes.end());
            const bool isOld = oldFiles.count(name) && oldFiles.at(name) == content;
            const bool isNew = newFiles.count(name) && newFiles.at(name) == content;
            EXPECT_TRUE(isOld || isNew) << name << " is cut or foreign (" << content.size() << " bytes)";
        }
    }
    bool HasAllNewFiles() const
    {
        for (const auto& [name, content] : newFiles) {
            const testsupport::Bytes bytes = testsupport::ReadRaw(X() + "Birds/" + name);
            if (std::string(bytes.begin(), bytes.end()) != content) return false;
        }
        return true;
    }
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(X())) {
            if (ve::isUniqueTempName(entry.path().filename().string())) found.push_back(entry.path().string());
        }
        return found;
    }

    testsupport::TempDir dir;
    PackageInfo older, newer;
    Files oldFiles, newFiles;
    std::string archive;
};

TEST_F(shop_InstallKill, AKillLeavesTheOldInstallListedOrTheNewOneWholeAndNoLeftover)
{
    // How long one install takes here, to spread the kills over it.
    ASSERT_NO_FATAL_FAILURE(Prepare(false));
    const auto start = std::chrono::steady_clock::now();
    Install();
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_TRUE(HasAllNewFiles()) << "an install that runs to its end";

    constexpr int kRounds = 40;
    std::map<std::string, int> outcomes;
    for (int round = 0; round < kRounds; ++round) {
        const bool fresh = round % 2 == 1;
        SCOPED_TRACE((fresh ? "first install, round " : "update, round ") + std::to_string(round));
        ASSERT_NO_FATAL_FAILURE(Prepare(fresh));
        // From the very start to somewhat past the end of an install.
        const useconds_t delay = useconds_t(took.count() * (round / 2) / (kRounds / 2 - 4));
        int status = 0;
        ASSERT_NO_FATAL_FAILURE(testsupport::RunAndKill(
            [this] {
                Install();
                for (;;) ::pause();
            },
            delay, &status));

        // The next start-up.
        Help::RemoveStaleTempFiles(X());
        EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << "the sweep leaves no temporary folder";
        ExpectEveryFileWhole();
        EXPECT_EQ(testsupport::ToText(testsupport::ReadRaw(X() + "Birds/save.dat")), "records");
        EXPECT_TRUE(fs::exists(X() + "Birds/0_0_3_1.sav")) << "the save stays";

        CLocalPackageData catalogue;
        catalogue.Load();
        const PackageInfo* listed = catalogue.Find("Birds");
        if (listed != nullptr && listed->version == newer.version) {
            EXPECT_TRUE(HasAllNewFiles()) << "the new install is listed only when whole";
            ++outcomes["new listed"];
        } else if (listed != nullptr) {
            EXPECT_FALSE(fresh) << "no older install to list";
            EXPECT_EQ(listed->Check(), 2) << "the old install stays listed with all its pictures";
            ++outcomes["old listed"];
        } else {
            EXPECT_TRUE(fresh) << "an update never loses the catalogue entry";
            // The next shop enters a package whose pictures are all there.
            CPackageData server;
            server.Add(newer);
            CTrashPackageData trash;
            bool added = false;
            CShopList::Listed(server, catalogue, trash, &added);
            if (added) EXPECT_TRUE(HasAllNewFiles()) << "the shop takes only a whole folder for an install";
            ++outcomes[added ? "new entered by the shop" : "not listed"];
        }
    }
    std::string tally;
    for (const auto& [what, count] : outcomes) tally += what + ": " + std::to_string(count) + "; ";
    RecordProperty("outcomes", tally);
    std::printf("install %lld us; %s\n", static_cast<long long>(took.count()), tally.c_str());
}

}  // namespace
