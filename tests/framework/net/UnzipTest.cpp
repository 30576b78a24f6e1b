#include "framework/net/Unzip.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempDir.h"
#include "tests/support/ZipFixture.h"

using testsupport::TempDir;
using testsupport::WriteZip;

namespace {

TEST(Unzip, ExtractsNestedFoldersAndLargeEntriesWithOrWithoutTrailingSlash) {
    std::string big(300 * 1024, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 131 % 251);
    for (const char* suffix : {"", "/"}) {
        TempDir dir;
        ASSERT_TRUE(WriteZip(dir.file("a.zip"), {{"pics/", ""}, {"pics/deep/", ""}, {"pics/deep/1.jpg", "one"},
                                                  {"big.bin", big}, {"top.txt", "top"}}));
        std::filesystem::create_directory(dir.file("out"));
        Korvo::CUnzip unzip;
        EXPECT_TRUE(unzip.Extract(dir.file("a.zip").c_str(), (dir.file("out") + suffix).c_str(), nullptr))
            << "folder given " << (*suffix ? "with" : "without") << " its trailing slash";
        EXPECT_EQ(dir.read("out/pics/deep/1.jpg"), "one");
        EXPECT_EQ(dir.read("out/big.bin"), big) << "an entry larger than the copy buffer arrives whole";
        EXPECT_EQ(dir.read("out/top.txt"), "top");
    }
}

TEST(Unzip, EmptyArchiveSucceedsAndMissingFolderFailsTheEntry) {
    TempDir dir;
    ASSERT_TRUE(WriteZip(dir.file("empty.zip"), {}));
    Korvo::CUnzip unzip;
    EXPECT_TRUE(unzip.Extract(dir.file("empty.zip").c_str(), dir.path().c_str(), nullptr));

    ASSERT_TRUE(WriteZip(dir.file("nofolder.zip"), {{"sub/x.txt", "x"}}));
    EXPECT_FALSE(unzip.Extract(dir.file("nofolder.zip").c_str(), dir.path().c_str(), nullptr))
        << "file entries do not create their folder";
    EXPECT_FALSE(unzip.Extract(dir.file("missing.zip").c_str(), dir.path().c_str(), nullptr));
    EXPECT_FALSE(unzip.Extract(nullptr, dir.path().c_str(), nullptr));
}

TEST(Unzip, NamesOfUpTo254BytesAreTaken) {
    // A single path component cannot be that long on disk: a folder of 120 bytes holds the file.
    const std::string folder(120, 'f');
    const std::string longest = folder + "/" + std::string(133, 'n');
    const std::string tooLong = folder + "/" + std::string(134, 'm');
    ASSERT_EQ(longest.size(), 254u);
    TempDir dir;
    ASSERT_TRUE(WriteZip(dir.file("n.zip"), {{folder + "/", ""}, {longest, "fits"}, {tooLong, "no"}}));
    Korvo::CUnzip unzip;
    EXPECT_FALSE(unzip.Extract(dir.file("n.zip").c_str(), dir.path().c_str(), nullptr))
        << "a 255-byte name fails its entry";
    EXPECT_EQ(dir.read(longest), "fits") << "a 254-byte name is extracted";
    EXPECT_FALSE(dir.exists(tooLong));
}

TEST(Unzip, EmptyFolderMeansTheWorkingFolder) {
    TempDir dir;
    ASSERT_TRUE(WriteZip(dir.file("w.zip"), {{"here.txt", "here"}}));
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    Korvo::CUnzip unzip;
    const bool ok = unzip.Extract(dir.file("w.zip").c_str(), "", nullptr);
    std::filesystem::current_path(before);
    EXPECT_TRUE(ok);
    EXPECT_EQ(dir.read("here.txt"), "here") << "names are taken relative to the working folder";
}

TEST(Unzip, HostileNamesStopTheExtractionAndWriteNothingOutside) {
    for (const char* hostile : {"../escape.txt", "/tmp/vestro-absolute-escape.txt", "a/../../escape.txt",
                                "..\\escape.txt", "a\\b.txt", ".."}) {
        TempDir dir;
        std::filesystem::create_directory(dir.file("out"));
        ASSERT_TRUE(WriteZip(dir.file("h.zip"), {{"ok.txt", "fine"}, {hostile, "bad"}, {"after.txt", "late"}}));
        Korvo::CUnzip unzip;
        EXPECT_FALSE(unzip.Extract(dir.file("h.zip").c_str(), dir.file("out").c_str(), nullptr)) << hostile;
        EXPECT_TRUE(dir.exists("out/ok.txt")) << "entries before the hostile one stay";
        EXPECT_FALSE(dir.exists("out/after.txt")) << "the hostile entry stops the extraction";
        EXPECT_FALSE(dir.exists("escape.txt")) << hostile;
        EXPECT_FALSE(std::filesystem::exists("/tmp/vestro-absolute-escape.txt")) << hostile;
    }
}

TEST(Unzip, SafeNameRule) {
    const std::pair<const char*, bool> cases[] = {
        {"a.txt", true}, {"a/b/c.jpg", true}, {"a..b", true}, {"..a/b", true}, {"dir/", true},
        {"", false}, {"/abs", false}, {"..", false}, {"../a", false}, {"a/..", false}, {"a/../b", false},
        {"a\\b", false},
    };
    for (auto [name, safe] : cases) EXPECT_EQ(Korvo::CUnzip::IsSafeEntryName(name), safe) << name;
}

TEST(Unzip, DamagedArchiveFails) {
    TempDir dir;
    std::string content(100000, 'q');
    for (size_t i = 0; i < content.size(); ++i) content[i] = char('a' + i * 7 % 26);
    ASSERT_TRUE(WriteZip(dir.file("d.zip"), {{"data.txt", content}}));
    std::string bytes = dir.read("d.zip");
    // Flip bytes inside the compressed data (after the 30-byte local header and name).
    for (size_t i = 60; i < 400 && i < bytes.size(); i += 7) bytes[i] = char(bytes[i] ^ 0x5a);
    ASSERT_TRUE(dir.write("d.zip", bytes));
    std::filesystem::create_directory(dir.file("out"));
    Korvo::CUnzip unzip;
    EXPECT_FALSE(unzip.Extract(dir.file("d.zip").c_str(), dir.file("out").c_str(), nullptr))
        << "a damaged stream or a checksum error fails the entry";
    ASSERT_TRUE(dir.write("junk.zip", "this is not an archive"));
    EXPECT_FALSE(unzip.Extract(dir.file("junk.zip").c_str(), dir.file("out").c_str(), nullptr));
}

}  // namespace
