// Resource packages, the ".cpt" read hook, and the packer tool.
#include <gtest/gtest.h>

#include "tests/support/HostileInputs.h"

#include <cstring>

#include "FilesTestSupport.h"
#include "framework/files/FilePackage.h"
#include "framework/files/Help.h"
#include "framework/files/PackageWriter.h"

namespace {

using namespace files_test;

// Checks how packages load, first from directories laid out byte by byte here, then from the
// package writer and the packer tool. HandMade builds the plain bytes, LoadFile enciphers them to
// disk and loads them into a CFilePackage, and the tests look entries up by name. The ".cpt" test
// packs files with the tool, installs the read hook and only then reads through FileUtils. The
// last test stays off the disk and gives LoadPlain its bytes directly.
void PutU32(Bytes& b, size_t at, uint32_t v)
{
    // The lowest byte goes first, so 0x12345678 is stored as 78 56 34 12. The caller must leave
    // four bytes from `at`, as the index is not checked.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// A hand-made plain package: header, the given records, then `data`.
struct RawRecord {
    // The offset counts from the start of the plain package, not from the data. Both fields are
    // signed so that a test can write negative values.
    int32_t offset, size;
    // At most 32 bytes: a longer name would run into the next record, since HandMade copies it
    // unchecked.
    std::string name;
};
// `count` is independent of records.size(), so a header can promise more records than follow, or a
// negative number of them.
Bytes HandMade(uint32_t magic, int32_t count, const std::vector<RawRecord>& records, const std::string& data)
{
    // The zero fill also ends every name shorter than 32 bytes with a NUL.
    Bytes b(12 + 40 * records.size(), 0);
    PutU32(b, 0, 1);
    PutU32(b, 4, magic);
    PutU32(b, 8, static_cast<uint32_t>(count));
    for (size_t i = 0; i < records.size(); ++i) {
        // Record i starts at 12 + 40 * i, with the offset at +0, the size at +4 and the name at
        // +8. For record 1 that is 52, 56 and 60.
        PutU32(b, 12 + 40 * i, static_cast<uint32_t>(records[i].offset));
        PutU32(b, 12 + 40 * i + 4, static_cast<uint32_t>(records[i].size));
        std::memcpy(b.data() + 12 + 40 * i + 8, records[i].name.data(), records[i].name.size());
    }
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

class FilesPackage : public FilesFixture {
protected:
    // Writes the plain package enciphered as the file `name` and loads it.
    bool LoadFile(const std::string& name, const Bytes& plain, CFilePackage& package)
    {
        // Checked on its own because many callers expect the load to fail, and a file that was
        // never written would look like a refused package.
        EXPECT_TRUE(PackageWriter::WriteEnciphered(At(name), plain));
        return package.Load(At(name));
    }
};

TEST_F(FilesPackage, HeaderRules)
{
    CFilePackage package;
    EXPECT_TRUE(LoadFile("zero.pkg", HandMade(CFilePackage::kMagic, 0, {}, ""), package)) << "count 0 loads";
    EXPECT_TRUE(package.GetEntries().empty());
    EXPECT_TRUE(LoadFile("neg.pkg", HandMade(CFilePackage::kMagic, -5, {}, ""), package)) << "a negative count too";
    EXPECT_FALSE(LoadFile("magic.pkg", HandMade(0x12345678, 0, {}, ""), package)) << "another magic fails";
    EXPECT_FALSE(package.Load(At("missing.pkg"))) << "a missing package fails";
    Bytes shortHeader(8, 0);
    EXPECT_FALSE(LoadFile("short.pkg", shortHeader, package)) << "fewer than 12 bytes fail";
    // Times 40 bytes per record this count comes to about 86 billion, far beyond 32 bits, while
    // the file holds just its 12-byte header.
    EXPECT_FALSE(LoadFile("many.pkg", HandMade(CFilePackage::kMagic, 0x7FFFFFFF, {}, ""), package))
        << "a count beyond the records present fails at the first short record";
}

TEST_F(FilesPackage, RecordRules)
{
    // Plain layout: 12 + 3 * 40 = 132 bytes of directory, then the data.
    const std::string data = "FIRSTsecondEND";
    const int32_t at = 12 + 3 * 40;
    // 132 + 14 = 146, so "FIRST" lies at 132, "second" at 137 and "END" at 143.
    const int32_t total = at + static_cast<int32_t>(data.size());
    CFilePackage package;
    ASSERT_TRUE(LoadFile(
        "dup.pkg", HandMade(CFilePackage::kMagic, 3, {{at, 5, "a"}, {at + 5, 6, "a"}, {total - 3, 3, "end"}}, data),
        package));
    ASSERT_NE(package.Get("a"), nullptr);
    EXPECT_EQ(ToText(*package.Get("a")), "FIRST") << "of two records with one name the first wins";
    ASSERT_NE(package.Get("end"), nullptr) << "an entry ending exactly at the end loads";
    EXPECT_EQ(ToText(*package.Get("end")), "END");
    EXPECT_EQ(package.Get("A"), nullptr) << "names keep their letter case";

    // "end" now claims 143 + 4 = 147 of 146 bytes. "later" has a valid range of its own and shows
    // that loading stops at the first bad record.
    EXPECT_FALSE(LoadFile(
        "past.pkg", HandMade(CFilePackage::kMagic, 3, {{at, 5, "a"}, {total - 3, 4, "end"}, {at, 1, "later"}}, data),
        package))
        << "one byte past the end fails";
    EXPECT_NE(package.Get("a"), nullptr) << "the entries before the failing record stay";
    // The dup.pkg load had stored "end" in this same object, so null here also shows that a new
    // load drops the old entries.
    EXPECT_EQ(package.Get("end"), nullptr);
    EXPECT_EQ(package.Get("later"), nullptr);

    // The end of this range is -1 + 2 = 1, inside the file, so checking the end alone would accept
    // it.
    EXPECT_FALSE(LoadFile("negative.pkg", HandMade(CFilePackage::kMagic, 1, {{-1, 2, "x"}}, data), package));
    EXPECT_FALSE(LoadFile("negsize.pkg", HandMade(CFilePackage::kMagic, 1, {{at, -2, "x"}}, data), package));
    // Added in 32 bits the two values wrap to -2, which would pass as a range ending before the
    // end of the file.
    EXPECT_FALSE(
        LoadFile("wrap.pkg", HandMade(CFilePackage::kMagic, 1, {{0x7FFFFFFF, 0x7FFFFFFF, "x"}}, data), package))
        << "ranges are checked without 32-bit overflow";
    EXPECT_FALSE(
        LoadFile("dupfar.pkg", HandMade(CFilePackage::kMagic, 2, {{at, 5, "a"}, {at, 999, "a"}}, data), package))
        << "a skipped duplicate must still lie within the plain text";

    // One record: the data starts at 12 + 40 = 52.
    ASSERT_TRUE(LoadFile("empty.pkg", HandMade(CFilePackage::kMagic, 1, {{52, 0, "nothing"}}, data), package));
    // Null means that no such entry exists, so an empty entry has to come back as a pointer to
    // empty bytes.
    ASSERT_NE(package.Get("nothing"), nullptr) << "an entry of size 0 is stored";
    EXPECT_TRUE(package.Get("nothing")->empty());

    // The name field ends at byte 52, where the data begins. A reader looking for a NUL would
    // carry on into "FIRST".
    const std::string full32(32, 'n');
    ASSERT_TRUE(LoadFile("name32.pkg", HandMade(CFilePackage::kMagic, 1, {{52, 1, full32}}, data), package));
    EXPECT_NE(package.Get(full32), nullptr) << "a name without NUL takes all 32 bytes";
}

TEST_F(FilesPackage, WriterRoundTripAndNameLimits)
{
    // The icon holds a zero byte, which would cut it short if it were handled as C text. 31
    // characters is the longest name the writer takes, one less than the loader accepts.
    const std::vector<PackageWriter::Entry> entries = {
        {"res.txt", ToBytes("resource {\nname=a\n}\n")},
        {"icon.png", Bytes{0x89, 'P', 'N', 'G', 0, 1, 2}},
        {"empty", Bytes{}},
        {std::string(31, 'x'), ToBytes("longest name")},
    };
    ASSERT_TRUE(PackageWriter::WritePackage(At("w.pkg"), entries));
    CFilePackage package;
    ASSERT_TRUE(package.Load(At("w.pkg")));
    ASSERT_EQ(package.GetEntries().size(), entries.size());
    for (const auto& e : entries) {
        ASSERT_NE(package.Get(e.first), nullptr) << e.first;
        EXPECT_EQ(*package.Get(e.first), e.second) << "entry " << e.first << " reads back byte for byte";
    }
    Bytes out;
    EXPECT_FALSE(PackageWriter::BuildPlain({{std::string(32, 'x'), Bytes{}}}, out)) << "32-byte names do not fit";
    EXPECT_FALSE(PackageWriter::BuildPlain({{"", Bytes{}}}, out)) << "names are not empty";
    // The length 3 is needed: built from the literal alone, the string would stop at the NUL and
    // become the valid name "a".
    EXPECT_FALSE(PackageWriter::BuildPlain({{std::string("a\0b", 3), Bytes{}}}, out)) << "names hold no NUL";
}

TEST_F(FilesPackage, PackerBuildsWhatLoadReadsBack)
{
    ASSERT_TRUE(Exists(PackerPath())) << "the packer is built with the tests: " << PackerPath();
    ASSERT_TRUE(WriteRaw(At("res.txt"), "resource {\nname=company,format=png\n}\n"));
    ASSERT_TRUE(WriteRaw(At("zzz.xml"), "<r><apps><a id=\"1\"/></apps></r>"));
    ASSERT_TRUE(WriteRaw(At("blank"), ""));
    // A bare path is stored under its file name, while "name=path" sets the entry name, so zzz.xml
    // is packed as list.xml.
    ASSERT_EQ(RunPacker({"pkg", At("config.pkg"), At("res.txt"), "list.xml=" + At("zzz.xml"), At("blank")}), 0);

    CFilePackage package;
    ASSERT_TRUE(package.Load(At("config.pkg")));
    ASSERT_EQ(package.GetEntries().size(), 3u);
    const std::pair<const char*, const char*> expected[] = {
        {"res.txt", "resource {\nname=company,format=png\n}\n"},
        {"list.xml", "<r><apps><a id=\"1\"/></apps></r>"},
        {"blank", ""},
    };
    for (const auto& e : expected) {
        ASSERT_NE(package.Get(e.first), nullptr) << "entry " << e.first;
        EXPECT_EQ(ToText(*package.Get(e.first)), e.second) << "entry " << e.first << " as packed";
    }
    EXPECT_EQ(RunPacker({"list", At("config.pkg")}), 0);
    EXPECT_NE(RunPacker({"pkg", At("bad.pkg"), std::string(32, 'n') + "=" + At("blank")}), 0)
        << "over-long entry names are refused";
    EXPECT_NE(RunPacker({"pkg", At("bad.pkg"), At("does-not-exist")}), 0);
    EXPECT_EQ(RunPacker({"bogus"}), 2) << "usage error";
}

TEST_F(FilesPackage, CptHookOnPackerFixture)
{
    ASSERT_TRUE(Exists(PackerPath())) << PackerPath();
    const std::string plain = "id=7, name=Leaderboard\n";
    ASSERT_TRUE(WriteRaw(At("la.txt"), plain));
    // Without an output argument the tool writes la.txt.cpt beside the source. The next two calls
    // name their output.
    ASSERT_EQ(RunPacker({"cpt", At("la.txt")}), 0);
    ASSERT_EQ(RunPacker({"cpt", At("la.txt"), At("damaged.txt.cpt")}), 0);
    ASSERT_EQ(RunPacker({"cpt", At("la.txt"), At("LA.TXT.CPT")}), 0);
    Bytes damaged;
    ASSERT_TRUE(ReadRaw(At("damaged.txt.cpt"), damaged));
    // One flipped bit leaves the length as it was, so the damage can be noticed only from the
    // contents.
    damaged[damaged.size() / 2] ^= 0x10;
    ASSERT_TRUE(WriteRaw(At("damaged.txt.cpt"), damaged));

    Help::InstallResourceReadHook();
    ve::FileUtils* fu = ve::FileUtils::getInstance();
    fu->addSearchPath(dir_.path());
    Bytes bytes;
    ASSERT_TRUE(fu->getContents("la.txt.cpt", bytes)) << "found through the search paths";
    EXPECT_EQ(ToText(bytes), plain) << "plain bytes arrive";
    // `bytes` still holds the text of the read before, so finding it empty afterwards shows that a
    // failed read clears the buffer.
    EXPECT_FALSE(fu->getContents(At("damaged.txt.cpt"), bytes)) << "a damaged file is a failed read";
    EXPECT_TRUE(bytes.empty()) << "and an empty one";
    ASSERT_TRUE(fu->getContents(At("LA.TXT.CPT"), bytes));
    Bytes raw;
    ASSERT_TRUE(ReadRaw(At("LA.TXT.CPT"), raw));
    EXPECT_EQ(bytes, raw) << "\".CPT\" in capitals is read unchanged";
    ASSERT_TRUE(fu->getContents(At("la.txt"), bytes));
    EXPECT_EQ(ToText(bytes), plain) << "other names are read unchanged";

    ASSERT_TRUE(Help::CopyFile(At("la.txt.cpt"), At("copy.txt")));
    ASSERT_TRUE(ReadRaw(At("copy.txt"), raw));
    EXPECT_EQ(ToText(raw), plain) << "CopyFile deciphers a .cpt source";
    ASSERT_TRUE(Help::CopyFileDirect(At("la.txt.cpt"), At("copy.cpt")));
    Bytes original;
    ASSERT_TRUE(ReadRaw(At("copy.cpt"), raw));
    ASSERT_TRUE(ReadRaw(At("la.txt.cpt"), original));
    EXPECT_EQ(raw, original) << "CopyFileDirect copies the enciphered bytes";
}

}  // namespace

TEST(FilesPackageLimits, OverlappingRecordsNeverCostMoreThanThePackage)
{
    // 6,000 records of 240 KB each covering the whole file.
    const std::vector<unsigned char> hostile = testsupport::OverlappingPackage(6000);
    CFilePackage package;
    // Copying every record would take 6,000 times 240 KB, about 1.4 GB, from an input of 240 KB.
    EXPECT_FALSE(package.LoadPlain(hostile.data(), hostile.size()))
        << "copies beyond the package's own size are refused";
    size_t held = 0;
    for (const auto& entry : package.GetEntries()) held += entry.second.size();
    EXPECT_LE(held, hostile.size()) << "what was kept before the refusal is bounded by the file";

    const std::vector<unsigned char> shared = testsupport::OverlappingPackage(1);
    // A total equal to the package's size is still allowed; the limit refuses only what goes
    // beyond it.
    EXPECT_TRUE(package.LoadPlain(shared.data(), shared.size())) << "one record over the whole file still loads";
}
