// Hostile archives beyond their names: a bomb that inflates past the size limit,
// damaged data, and more entries than a package can use; none may leave a cut file
// that passes for a whole one.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/net/Unzip.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZipFixture.h"

using testsupport::TempDir;
using testsupport::WriteZip;

namespace {

// The real limit is 1 GiB; a lowered one lets a small archive stand in for a bomb.
class UnzipLimit : public ::testing::Test {
protected:
    static constexpr uint64_t kLimit = 1 << 20;
    void SetUp() override { Korvo::CUnzip::SetMaxTotalBytesForTests(kLimit); }
    void TearDown() override { Korvo::CUnzip::SetMaxTotalBytesForTests(0); }
};

TEST_F(UnzipLimit, TheLimitIsRestoredAndDefaultsToOneGibibyte)
{
    EXPECT_EQ(Korvo::CUnzip::MaxTotalBytes(), kLimit);
    Korvo::CUnzip::SetMaxTotalBytesForTests(0);
    EXPECT_EQ(Korvo::CUnzip::MaxTotalBytes(), Korvo::CUnzip::kMaxTotalBytes);
    EXPECT_EQ(Korvo::CUnzip::kMaxTotalBytes, uint64_t(1) << 30);
}

TEST_F(UnzipLimit, ABombStopsAtTheLimitAndLeavesNoCutFile)
{
    struct Case {
        const char* what;
        std::vector<testsupport::ZipEntry> entries;
        std::vector<const char*> kept;  // entries before the limit, written whole
    };
    const std::string zeros(kLimit + 1, '\0');  // inflates from about a kilobyte
    const std::string part(kLimit / 2 + 10, '\0');
    const Case cases[] = {
        {"one entry past the limit", {{"bomb.bin", zeros}}, {}},
        {"entries that pass it together", {{"a.bin", part}, {"b.bin", part}, {"c.bin", "c"}}, {"a.bin"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::filesystem::create_directory(dir.file("out"));
        ASSERT_TRUE(WriteZip(dir.file("bomb.zip"), c.entries));
        ASSERT_LT(std::filesystem::file_size(dir.file("bomb.zip")), 20000u) << "the archive itself is small";
        Korvo::CUnzip unzip;
        EXPECT_FALSE(unzip.Extract(dir.file("bomb.zip").c_str(), dir.file("out").c_str(), nullptr)) << c.what;
        uint64_t total = 0;
        size_t files = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
            if (entry.path().filename() == "bomb.zip" || !entry.is_regular_file()) continue;
            total += entry.file_size();
            ++files;
        }
        EXPECT_LE(total, kLimit) << c.what << ": nothing past the limit reaches the disk";
        EXPECT_EQ(files, c.kept.size()) << c.what << ": only the entries before the limit stay";
        for (const char* name : c.kept) EXPECT_EQ(dir.read(std::string("out/") + name), part) << name;
    }
}

TEST_F(UnzipLimit, DamagedDataRemovesTheEntrysPartFile)
{
    TempDir dir;
    std::string noise(300 * 1024, '\0');
    uint32_t state = 12345;
    for (char& byte : noise) byte = char((state = state * 1103515245u + 12345u) >> 24);
    ASSERT_TRUE(WriteZip(dir.file("d.zip"), {{"first.txt", "first"}, {"noise.bin", noise}}));
    std::string bytes = dir.read("d.zip");
    // Flip bytes in the middle of the second entry's data: its check fails at the end.
    const size_t middle = bytes.find("noise.bin") + 9 + noise.size() / 2;
    ASSERT_LT(middle, bytes.size());
    for (size_t i = 0; i < 64; ++i) bytes[middle + i] = char(~bytes[middle + i]);
    ASSERT_TRUE(dir.write("d.zip", bytes));
    std::filesystem::create_directory(dir.file("out"));

    Korvo::CUnzip unzip;
    EXPECT_FALSE(unzip.Extract(dir.file("d.zip").c_str(), dir.file("out").c_str(), nullptr));
    EXPECT_EQ(dir.read("out/first.txt"), "first") << "entries extracted before the damage stay";
    EXPECT_FALSE(dir.exists("out/noise.bin")) << "the damaged entry leaves no cut file behind";
}

TEST(UnzipEntries, AnArchiveOfMoreEntriesThanAPackageCanUseIsRefusedWithNothingWritten)
{
    ASSERT_EQ(Korvo::CUnzip::kMaxEntries, 1024u);
    const struct {
        size_t entries;
        bool extracted;
    } cases[] = {{1024, true}, {1025, false}, {4000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        TempDir dir;
        // One folder entry and one-byte files inside it, as a crafted package would be.
        std::vector<testsupport::ZipEntry> entries = {{"pack/", ""}};
        for (size_t n = 1; n < c.entries; ++n) entries.push_back({"pack/" + std::to_string(n), "x"});
        ASSERT_TRUE(WriteZip(dir.file("many.zip"), entries));
        std::filesystem::create_directory(dir.file("out"));
        Korvo::CUnzip unzip;
        EXPECT_EQ(unzip.Extract(dir.file("many.zip").c_str(), dir.file("out").c_str(), nullptr), c.extracted);
        if (c.extracted) {
            EXPECT_TRUE(dir.exists("out/pack/" + std::to_string(c.entries - 1))) << "the last entry too";
        } else {
            EXPECT_TRUE(std::filesystem::is_empty(dir.file("out"))) << "refused before anything is written";
        }
    }
}

}  // namespace
