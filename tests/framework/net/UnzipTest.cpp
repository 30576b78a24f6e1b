/*
 * Checks CUnzip::Extract on archives built on the spot in a temporary folder, comparing the
 * extracted files with the content that went in. The cases cover ordinary trees, the limits on
 * names, hostile names, damaged data and streams that start at unusual offsets. Extract handles
 * entries in archive order and stops at the first one that fails, leaving earlier files in place,
 * so the position of an entry in a fixture is part of the test. Files do not create their folder,
 * so a folder entry has to come before the files inside it.
 */
#include "framework/net/Unzip.h"

#include <gtest/gtest.h>

#include <minizip/zip.h>

#include <filesystem>

#include "tests/support/TempDir.h"
#include "tests/support/ZipFixture.h"

using testsupport::TempDir;
using testsupport::WriteZip;

namespace {

TEST(Unzip, ExtractsNestedFoldersAndLargeEntriesWithOrWithoutTrailingSlash)
{
    std::string big(300 * 1024, '\0');
    // 251 is prime, so the pattern repeats every 251 bytes (0, 131, 11, ...) and does not line up
    // with a power-of-two buffer; a block that is lost, repeated or misplaced changes the content.
    for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 131 % 251);
    for (const char* suffix : {"", "/"}) {
        TempDir dir;
        ASSERT_TRUE(WriteZip(
            dir.file("a.zip"),
            {{"pics/", ""}, {"pics/deep/", ""}, {"pics/deep/1.jpg", "one"}, {"big.bin", big}, {"top.txt", "top"}}));
        std::filesystem::create_directory(dir.file("out"));
        Korvo::CUnzip unzip;
        EXPECT_TRUE(unzip.Extract(dir.file("a.zip").c_str(), (dir.file("out") + suffix).c_str(), nullptr))
            << "folder given " << (*suffix ? "with" : "without") << " its trailing slash";
        EXPECT_EQ(dir.read("out/pics/deep/1.jpg"), "one");
        EXPECT_EQ(dir.read("out/big.bin"), big) << "an entry larger than the copy buffer arrives whole";
        EXPECT_EQ(dir.read("out/top.txt"), "top");
    }
}

TEST(Unzip, EmptyArchiveSucceedsAndMissingFolderFailsTheEntry)
{
    TempDir dir;
    ASSERT_TRUE(WriteZip(dir.file("empty.zip"), {}));
    Korvo::CUnzip unzip;
    EXPECT_TRUE(unzip.Extract(dir.file("empty.zip").c_str(), dir.path().c_str(), nullptr));

    // There is no "sub/" entry before the file, so its folder does not exist when the file is to
    // be opened.
    ASSERT_TRUE(WriteZip(dir.file("nofolder.zip"), {{"sub/x.txt", "x"}}));
    EXPECT_FALSE(unzip.Extract(dir.file("nofolder.zip").c_str(), dir.path().c_str(), nullptr))
        << "file entries do not create their folder";
    EXPECT_FALSE(unzip.Extract(dir.file("missing.zip").c_str(), dir.path().c_str(), nullptr));
    // A null archive path is an ordinary failure for Extract, just like a missing file.
    EXPECT_FALSE(unzip.Extract(nullptr, dir.path().c_str(), nullptr));
}

TEST(Unzip, NamesOfUpTo254BytesAreTaken)
{
    // A single path component cannot be that long on disk: a folder of 120 bytes holds the file.
    const std::string folder(120, 'f');
    const std::string longest = folder + "/" + std::string(133, 'n');
    // 120 + 1 + 133 makes 254 bytes, the longest name taken; one more letter makes 255. The
    // overlong entry goes last in the archive so that the longest valid one is already extracted
    // when the failure stops the run.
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

TEST(Unzip, EmptyFolderMeansTheWorkingFolder)
{
    TempDir dir;
    ASSERT_TRUE(WriteZip(dir.file("w.zip"), {{"here.txt", "here"}}));
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is put back before the result is
    // checked. An ASSERT between the two changes could return early and leave later tests running
    // in the temporary folder.
    std::filesystem::current_path(dir.path());
    Korvo::CUnzip unzip;
    const bool ok = unzip.Extract(dir.file("w.zip").c_str(), "", nullptr);
    std::filesystem::current_path(before);
    EXPECT_TRUE(ok);
    EXPECT_EQ(dir.read("here.txt"), "here") << "names are taken relative to the working folder";
}

TEST(Unzip, HostileNamesStopTheExtractionAndWriteNothingOutside)
{
    for (const char* hostile : {"../escape.txt", "/tmp/vestro-absolute-escape.txt", "a/../../escape.txt",
                                "..\\escape.txt", "a\\b.txt", ".."}) {
        TempDir dir;
        std::filesystem::create_directory(dir.file("out"));
        // The neighbours show where the extraction stops: ok.txt is written before the hostile
        // name is met, and after.txt is never reached. Names that climb are aimed at the parent of
        // out/, for example out/a/../../escape.txt is escape.txt in the temporary folder.
        ASSERT_TRUE(WriteZip(dir.file("h.zip"), {{"ok.txt", "fine"}, {hostile, "bad"}, {"after.txt", "late"}}));
        Korvo::CUnzip unzip;
        EXPECT_FALSE(unzip.Extract(dir.file("h.zip").c_str(), dir.file("out").c_str(), nullptr)) << hostile;
        EXPECT_TRUE(dir.exists("out/ok.txt")) << "entries before the hostile one stay";
        EXPECT_FALSE(dir.exists("out/after.txt")) << "the hostile entry stops the extraction";
        EXPECT_FALSE(dir.exists("escape.txt")) << hostile;
        EXPECT_FALSE(std::filesystem::exists("/tmp/vestro-absolute-escape.txt")) << hostile;
    }
}

// Two dots are refused only as a whole path component: "a..b" and "..a/b" pass, while "a/../b"
// fails even though it would stay inside the folder. An empty name, a leading slash and a
// backslash are refused as well, and a trailing slash is allowed because it marks a folder entry.
TEST(Unzip, SafeNameRule)
{
    const std::pair<const char*, bool> cases[] = {
        {"a.txt", true}, {"a/b/c.jpg", true}, {"a..b", true},  {"..a/b", true}, {"dir/", true},    {"", false},
        {"/abs", false}, {"..", false},       {"../a", false}, {"a/..", false}, {"a/../b", false}, {"a\\b", false},
    };
    for (auto [name, safe] : cases) EXPECT_EQ(Korvo::CUnzip::IsSafeEntryName(name), safe) << name;
}

TEST(Unzip, DamagedArchiveFails)
{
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

// Entries stored and deflated, with local extra fields of several lengths (so the
// stream starts at a different offset from the one the central directory implies),
// and the archive behind a prefix (as a self-extracting stub puts it): every file
// arrives byte for byte.
TEST(Unzip, EveryEntryKindArrivesByteForByteWhereverItsStreamStarts)
{
    struct Entry {
        std::string name, content;
        int method;
        std::string localExtra;
    };
    std::string noise(200 * 1024, '\0');
    uint32_t state = 99;
    // The top byte of a fixed-seed generator gives the same noise on every run. Such data hardly
    // compresses, so its deflated stream stays about as long as the input.
    for (char& c : noise) c = char((state = state * 1103515245u + 12345u) >> 24);
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i) + "\n";
    // Extra fields: a tag and a length, then that many bytes.
    const std::string extra4("\x99\x99\x00\x00", 4), extra13("\x98\x98\x09\x00"
                                                             "123456789",
                                                             13);
    // The extra fields add 4 and 13 bytes before the stream. Taking noise from 1 and text from 3
    // gives these entries content of their own, so reading a neighbour's stream would show.
    const std::vector<Entry> entries = {
        {"pics/", "", Z_DEFLATED, ""},
        {"pics/stored.bin", noise, 0, ""},
        {"pics/stored-extra.bin", noise.substr(1, 70001), 0, extra13},
        {"pics/deflated.txt", text, Z_DEFLATED, ""},
        {"pics/deflated-extra.txt", text.substr(3), Z_DEFLATED, extra4},
        {"pics/noise.bin", noise, Z_DEFLATED, extra13},
        {"pics/empty.txt", "", 0, ""},
        {"pics/one.txt", "1", Z_DEFLATED, extra4},
    };
    // With the prefix, each stream lies 1234 bytes further on than the offsets stored in the
    // archive say, and the reader has to make up the difference.
    for (const std::string& prefix : {std::string(), std::string(1234, 'P')}) {
        TempDir dir;
        zipFile zip = zipOpen(dir.file("plain.zip").c_str(), APPEND_STATUS_CREATE);
        ASSERT_NE(zip, nullptr);
        for (const Entry& e : entries) {
            zip_fileinfo info{};
            // The extra field goes into the local header only; the central one gets null and 0, so
            // the two headers differ in length.
            ASSERT_EQ(zipOpenNewFileInZip(zip, e.name.c_str(), &info, e.localExtra.data(),
                                          unsigned(e.localExtra.size()), nullptr, 0, nullptr, e.method,
                                          e.method ? Z_DEFAULT_COMPRESSION : 0),
                      ZIP_OK);
            if (!e.content.empty())
                ASSERT_EQ(zipWriteInFileInZip(zip, e.content.data(), unsigned(e.content.size())), ZIP_OK);
            zipCloseFileInZip(zip);
        }
        // zipClose writes the central directory, so the file is a complete archive only after this
        // and must not be read back earlier.
        ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
        ASSERT_TRUE(dir.write("a.zip", prefix + dir.read("plain.zip")));
        std::filesystem::create_directory(dir.file("out"));
        Korvo::CUnzip unzip;
        ASSERT_TRUE(unzip.Extract(dir.file("a.zip").c_str(), dir.file("out").c_str(), nullptr))
            << "prefix of " << prefix.size() << " bytes";
        for (const Entry& e : entries) {
            if (e.name.back() == '/') continue;
            EXPECT_EQ(dir.read("out/" + e.name), e.content)
                << e.name << " (method " << e.method << ", prefix of " << prefix.size() << " bytes)";
        }
    }
}

}  // namespace
