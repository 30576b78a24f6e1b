// Settings records, sections and files (text and XML form), dictionaries and
// the settings-package cache.
#include <gtest/gtest.h>

#include "framework/files/XmlRoot.h"
#include "tests/support/HostileInputs.h"

#include "FilesTestSupport.h"
#include "framework/files/DictMap.h"
#include "framework/files/FilePackage.h"
#include "framework/files/Ini.h"
#include "framework/files/IniMgr.h"
#include "framework/files/PackageWriter.h"
#include "framework/files/Record.h"
#include "framework/files/Section.h"
#include "framework/fund/Singleton.h"

namespace {

using namespace files_test;
using Pieces = std::vector<std::string>;

// The table fixes the rules that the other parsers here build on. Empty pieces between separators
// are kept, but a single separator at the end adds no last empty piece, so "a," gives one piece
// while ",a" gives two. Pieces are trimmed after the cut, and a piece ends at its first zero byte.
TEST(FilesSettingsText, SplitAndTrimTable)
{
    // The text is a std::string and not a char pointer, so that a row can carry a zero byte inside
    // it.
    struct Case {
        std::string text, sep;
        Pieces pieces;
    };
    // In the row with the zero byte the length 7 is given by hand. The first piece "ab\0cd" is cut
    // down to "ab", yet the split still goes on to find "e" behind the comma.
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {",a", ",", {"", "a"}},
        {"a,", ",", {"a"}},
        {"", ",", {}},
        {" a , b ", ",", {"a", "b"}},
        {"a, \t ,b", ",", {"a", "", "b"}},
        {std::string("ab\0cd,e", 7), ",", {"ab", "e"}},
        {"1||2", "|", {"1", "", "2"}},
        {"x<>y<>", "<>", {"x", "y"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Split(c.text, c.sep), c.pieces) << "splitting \"" << c.text << "\"";
    EXPECT_EQ(Trim(" \t\r\nword \r\n"), "word");
    EXPECT_EQ(Trim(" \t "), "");
    // C2 A0 is the no-break space in UTF-8. Cutting off one of its bytes as a blank would leave
    // half a character behind.
    EXPECT_EQ(Trim("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0") << "UTF-8 bytes are never trimmed";
}

// The first half parses a record from text. The second half fills one through AddProperty, so that
// values holding | or blanks reach the typed readers without passing through the text parser.
TEST(FilesSettingsText, RecordParsingAndReaders)
{
    // Five pieces come out of this line: a=1, b = two words, c, =5 and a=3. The piece c has no =
    // and a occurs twice, which leaves the keys a, b and the empty one. Blanks around the = belong
    // to neither key nor value.
    const CRecord r("a=1, b = two words ,c,=5,a=3");
    EXPECT_EQ(r.Size(), 3);
    EXPECT_EQ(r.ToString("a"), "3") << "a later piece replaces the value";
    EXPECT_EQ(r.ToString("b"), "two words");
    EXPECT_EQ(r.ToString(""), "5") << "the empty key is allowed";
    EXPECT_EQ(r.ToString("c"), "") << "pieces without = are dropped";
    // The cut is made at the first =, so a value may hold further ones.
    EXPECT_EQ(CRecord("x=1=2").ToString("x"), "1=2");

    CRecord n;
    n.AddProperty("pair", "3|4|5");
    n.AddProperty("one", "7");
    n.AddProperty("list", "1||2");
    n.AddProperty("tail", "1|2|");
    n.AddProperty("max", "4294967295");
    n.AddProperty("neg", "-1");
    n.AddProperty("num", " 12abc");
    n.AddProperty("dbl", "2.5e1x");
    n.AddProperty("named", "label|9");
    // Both start at -1, so a 0 read later must have been written by the call.
    int first = -1, second = -1;
    // The result is the number of pieces in the value, here 3 for "3|4|5", although just two of
    // them have a variable to go to. A caller can therefore tell a longer value from a pair.
    EXPECT_EQ(n.ToInt("pair", first, second), 3);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 4);
    EXPECT_EQ(n.ToInt("one", first, second), 1);
    EXPECT_EQ(first, 7);
    // The missing second number is reset to 0. Without that the 4 of the previous call would still
    // stand here.
    EXPECT_EQ(second, 0);
    EXPECT_EQ(n.ToInt("absent", first, second), 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    // The empty piece between the bars reads as 0 and keeps its place, so the 2 stays at index 2.
    // The bar at the end of "1|2|" adds no number, just as in the split table.
    EXPECT_EQ(n.ToInts("list"), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(n.ToInts("tail"), (std::vector<int>{1, 2}));
    EXPECT_TRUE(n.ToInts("absent").empty());
    // 4294967295 is 2^32 - 1 and does not fit a signed 32-bit int, so this value has to be read as
    // unsigned.
    EXPECT_EQ(n.ToUint("max"), 4294967295u);
    EXPECT_EQ(n.ToUint("neg"), 4294967295u) << "-1 wraps to the largest 32-bit value";
    // Reading skips the leading blank and stops at the first character that is not a digit.
    EXPECT_EQ(n.ToInt("num"), 12);
    EXPECT_EQ(n.ToInt("absent"), 0);
    // The exponent is understood: 2.5e1 is 25, and the x ends the number.
    EXPECT_DOUBLE_EQ(n.ToDouble("dbl"), 25.0);
    std::string text = "x";
    int number = -1;
    EXPECT_EQ(n.ToStringAndInt("named", text, number), 2);
    EXPECT_EQ(text, "label");
    EXPECT_EQ(number, 9);
    std::string keys;
    // The properties were added in the order pair, one, list and so on, so the order seen here
    // comes from the record and not from the insertion.
    n.ForEach([&](const std::string& k, const std::string&) { keys += k + ";"; });
    EXPECT_EQ(keys, "dbl;list;max;named;neg;num;one;pair;tail;") << "ascending key order";
}

// AddLine returns true while the section is open and false at the closing brace, which is how a
// caller learns that the section is complete. The rest of the test follows the cursor that First
// and Next share.
TEST(FilesSettingsText, SectionLinesAndCursor)
{
    CSection s;
    EXPECT_EQ(s.First(), nullptr) << "an empty section has no first record";
    EXPECT_TRUE(s.AddLine("not a header"));
    EXPECT_EQ(s.GetName(), "") << "unnamed sections ignore other lines";
    EXPECT_TRUE(s.AddLine("{"));
    EXPECT_EQ(s.GetName(), "") << "a bare { leaves the section unnamed";
    EXPECT_TRUE(s.AddLine("Main {"));
    EXPECT_EQ(s.GetName(), "Main");
    EXPECT_TRUE(s.AddLine("k=v"));
    EXPECT_TRUE(s.AddLine("junk"));
    EXPECT_TRUE(s.AddLine(""));
    EXPECT_FALSE(s.AddLine("}"));
    // After the header came k=v, junk, an empty line and the brace. The first two made records,
    // the other two did not.
    ASSERT_EQ(s.Size(), 2) << "k=v and a record without properties";
    CRecord* r = s.First();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ToString("k"), "v");
    r = s.Next();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Size(), 0);
    EXPECT_EQ(s.Next(), nullptr);
    EXPECT_EQ(s.Next(), nullptr) << "and keeps returning null";
    // Lines are still taken after the close. Counting from 0 at First, the three Next calls moved
    // the cursor to 1, 2 and 3, and the one below moves it to 4. Had it stopped at the old end, 2,
    // that call would have found one of the new records.
    s.AddLine("m=1");
    s.AddLine("m=2");
    EXPECT_EQ(s.Next(), nullptr) << "the cursor moved on past the end with every Next (now at 4 of 4 records)";

    CSection fresh;
    // SetName stands in for the header line, so the lines that follow are taken as records at
    // once.
    fresh.SetName("F");
    fresh.AddLine("a=1");
    fresh.AddLine("a=2");
    // Two records allow just one successful Next, because the cursor steps from 0 to 1 before
    // reading. A loop over a section has to begin with First or it misses a record.
    ASSERT_NE(fresh.Next(), nullptr) << "Next without First starts from the cursor";
    EXPECT_EQ(fresh.Next(), nullptr);
}

// Passes pointer and length, so zero bytes inside the text reach the parser. Callers hand in
// temporaries and read the result later, so the CIni must not refer back to the text.
CIni TextIni(const std::string& text)
{
    CIni ini;
    ini.Load(text.data(), static_cast<int>(text.size()));
    return ini;
}

// A section is stored when its closing line is met. Most cases below follow from this: what
// happens to a repeated name, to a close without a header and to a header without a close.
TEST(FilesSettingsFile, TextForm)
{
    // The two sections are not merged: the record x=1 is gone and the size is 1, not 2.
    CIni twice = TextIni("A {\nx=1\n}\nA {\ny=2\n}\n");
    ASSERT_NE(twice.GetSection("A"), nullptr);
    ASSERT_EQ(twice.GetSection("A")->Size(), 1) << "a later section of the same name replaces it";
    EXPECT_EQ(twice.GetSection("A")->First()->ToString("y"), "2");

    EXPECT_EQ(TextIni("Info {\nversion=1\n").Size(), 0) << "an unclosed section is dropped";

    // The line x=1 comes before a header and is ignored, so the unnamed section that the first
    // brace closes has no records. "B{" shows that the blank before the brace is optional.
    CIni odd = TextIni("x=1\n}\nB{\nk=v\n}\n");
    ASSERT_NE(odd.GetSection(""), nullptr) << "a close without a header stores the unnamed section";
    EXPECT_EQ(odd.GetSection("")->Size(), 0);
    ASSERT_NE(odd.GetSection("B"), nullptr);
    EXPECT_EQ(odd.GetSection("B")->Size(), 1);

    // Info takes two lines as records: version=3, and "Package {", which has no = and so no
    // properties. The indented brace then closes Info, not Package.
    CIni nested = TextIni("Info {\r\n  version=3\r\nPackage {\n\t}\r\nLater {\na=b\n");
    ASSERT_NE(nested.GetSection("Info"), nullptr);
    EXPECT_EQ(nested.GetSection("Info")->Size(), 2) << "Package { inside a section is a record";
    EXPECT_EQ(nested.GetSection("Package"), nullptr);
    EXPECT_EQ(nested.GetSection("Info")->First()->ToInt("version"), 3) << "Windows line ends are trimmed";
    EXPECT_EQ(nested.GetSection("Later"), nullptr) << "the last section lacks its close";
    EXPECT_EQ(nested.GetSection("info"), nullptr) << "section names keep their letter case";

    // The length 21 covers both sections and the zero byte between them. Without it the
    // std::string itself would end at that byte, and the test would say nothing about Load.
    CIni cut = TextIni(std::string("S {\na=1\n}\0T {\nb=2\n}\n", 21));
    EXPECT_EQ(cut.Size(), 1) << "text ends at the first zero byte";

    CIni list = TextIni("Package {\n\tid=1,name=p1,count=12,hd=1\n\tid=2,name=p2\n}\n");
    std::string names;
    CSection* packages = list.GetSection("Package");
    ASSERT_NE(packages, nullptr);
    // The usual way to walk a section: First sets the cursor back, and Next returns null after the
    // last record.
    for (CRecord* r = packages->First(); r != nullptr; r = packages->Next()) names += r->ToString("name") + ";";
    EXPECT_EQ(names, "p1;p2;");
}

// The children of the root become sections, their children records, and the attributes properties.
// The names of the root and of the record elements play no part, as Root and r, or Item and i,
// serve equally well.
TEST(FilesSettingsFile, XmlForm)
{
    const std::string xml = "<Root>\n  <List>\n    <Item a=\"1\" b=\"x &amp; y\"/>\n    <Item/>\n  </List>\n"
                            "  <Empty/>\n  text\n  <!-- note -->\n  <Other><i k=\" v \"/></Other>\n</Root>";
    CIni ini;
    ini.LoadXml(xml.data(), static_cast<int>(xml.size()));
    EXPECT_EQ(ini.Size(), 2) << "List and Other; Empty has no records";
    ASSERT_NE(ini.GetSection("List"), nullptr);
    ASSERT_EQ(ini.GetSection("List")->Size(), 1) << "records without attributes are dropped";
    EXPECT_EQ(ini.GetSection("List")->First()->ToString("b"), "x & y") << "entities are processed";
    ASSERT_NE(ini.GetSection("Other"), nullptr);
    EXPECT_EQ(ini.GetSection("Other")->First()->ToString("k"), " v ") << "values keep their blanks";

    // Three loads go into the same object, so a later one could spoil what an earlier one stored.
    CIni keep;
    const std::string first = "<r><S><i a=\"1\"/></S></r>";
    const std::string second = "<r><S/></r>";
    // Only the close of the root is missing. The section S is complete with a=2, so finding a=1
    // afterwards shows that nothing is taken over from a text that fails to parse further on.
    const std::string broken = "<r><S><i a=\"2\"/></S>";
    keep.LoadXml(first.data(), static_cast<int>(first.size()));
    keep.LoadXml(second.data(), static_cast<int>(second.size()));
    keep.LoadXml(broken.data(), static_cast<int>(broken.size()));
    ASSERT_NE(keep.GetSection("S"), nullptr);
    EXPECT_EQ(keep.GetSection("S")->First()->ToString("a"), "1")
        << "an empty candidate and a parse error leave the earlier section";
}

// The subclass gives the tests that touch the disk a suite name of their own, while the temporary
// folder stays with FilesFixture.
class FilesSettingsFiles : public FilesFixture {};

TEST_F(FilesSettingsFiles, FromFilesAndPackages)
{
    // The enciphered file and its plain neighbour hold differently named sections, so the section
    // that is found tells which of the two was read.
    ASSERT_TRUE(PackageWriter::WriteEnciphered(At("la.txt.cpt"), ToBytes("Ids {\nboard=1\n}\n")));
    ASSERT_TRUE(WriteRaw(At("la.txt"), "Plain {\nboard=2\n}\n"));
    ASSERT_TRUE(PackageWriter::WriteEnciphered(At("data.XML.cpt"), ToBytes("<r><X><i a=\"1\"/></X></r>")));
    ASSERT_TRUE(PackageWriter::WriteEnciphered(At("data.xml.txt.cpt"), ToBytes("<r><X><i a=\"1\"/></X></r>")));
    // The hook and the search path have to be in place before the first CIni is built from a bare
    // name such as "la.txt".
    Help::InstallResourceReadHook();
    ve::FileUtils::getInstance()->addSearchPath(dir_.path());

    CIni byName("la.txt");
    EXPECT_NE(byName.GetSection("Ids"), nullptr) << "la.txt reads la.txt.cpt through the search paths";
    EXPECT_EQ(byName.GetSection("Plain"), nullptr) << "the plain file is never read";
    CIni absolute(At("la.txt.cpt"));
    EXPECT_NE(absolute.GetSection("Ids"), nullptr) << "an absolute .cpt name is read as it is";
    // data.XML and data.xml.txt hold the same bytes, so the different results come from the name
    // alone. The end of the name decides, and its letter case does not matter.
    EXPECT_NE(CIni("data.XML").GetSection("X"), nullptr) << ".XML selects the XML form";
    EXPECT_EQ(CIni("data.xml.txt").Size(), 0) << ".xml.txt is read in the text form";
    EXPECT_EQ(CIni("missing.txt").Size(), 0);

    ASSERT_TRUE(PackageWriter::WritePackage(At("config.pkg"),
                                            {{"res.txt", ToBytes("resource {\nname=company,format=png\n}\n")},
                                             {"name.xml", ToBytes("<r><share><t text=\"hi\"/></share></r>")}}));
    CFilePackage package;
    ASSERT_TRUE(package.Load(At("config.pkg")));
    CIni res(&package, "res.txt");
    ASSERT_NE(res.GetSection("resource"), nullptr);
    EXPECT_EQ(res.GetSection("resource")->First()->ToString("format"), "png");
    EXPECT_NE(CIni(&package, "name.xml").GetSection("share"), nullptr) << "entry names choose the form";
    // A missing entry and a null package both end in an empty settings object, not in a failure.
    EXPECT_EQ(CIni(&package, "absent").Size(), 0);
    EXPECT_EQ(CIni(nullptr, "res.txt").Size(), 0);
}

// The package and the loose file hold the same section and key with different values, so the value
// of a tells which source answered.
TEST_F(FilesSettingsFiles, PackageCacheOpensOnceAndFallsBack)
{
    ASSERT_TRUE(PackageWriter::WritePackage(At("config.pkg"), {{"res.txt", ToBytes("resource {\na=pkg\n}\n")}}));
    ASSERT_TRUE(PackageWriter::WriteEnciphered(At("res.txt.cpt"), ToBytes("resource {\na=file\n}\n")));
    Help::InstallResourceReadHook();
    ve::FileUtils::getInstance()->addSearchPath(dir_.path());

    Korvo::CIniMgr cache;
    auto first = cache.Get("res.txt", "config.pkg");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetSection("resource"), nullptr);
    EXPECT_EQ(first->GetSection("resource")->First()->ToString("a"), "pkg");

    // With the package gone from the disk, the value pkg can come only from the copy in memory.
    ASSERT_EQ(Help::DelFile(At("config.pkg")), 0);
    auto second = cache.Get("res.txt", "config.pkg");
    EXPECT_EQ(second->GetSection("resource")->First()->ToString("a"), "pkg") << "the package stays cached";
    // Both objects are still held here, so different addresses do mean different objects.
    EXPECT_NE(first.get(), second.get()) << "every call reads a new settings file";

    // Dropping the copy forces the next Get to open the package again, which fails because the
    // file was deleted above.
    cache.DelPackage("config.pkg");
    auto third = cache.Get("res.txt", "config.pkg");
    ASSERT_NE(third->GetSection("resource"), nullptr);
    EXPECT_EQ(third->GetSection("resource")->First()->ToString("a"), "file")
        << "after DelPackage the missing package falls back to res.txt.cpt";
    auto none = cache.Get("nothing.txt", "nothing.pkg");
    ASSERT_NE(none, nullptr) << "never null";
    EXPECT_EQ(none->Size(), 0);
    // The test works on a cache of its own so that its packages do not stay in the shared one, of
    // which just the existence is checked.
    EXPECT_NE(fund::Singleton<Korvo::CIniMgr>::Instance(), nullptr);
}

CDictMap Dict(const std::string& body)
{
    CDictMap d;
    const std::string flat = "<dict>" + body + "</dict>";
    d.LoadXml(flat.data(), static_cast<int>(flat.size()));
    return d;
}

// A pair is a key element followed by a string element. The cases show what happens when that
// alternation is broken, when a text is empty and when white space lies between the elements.
TEST(FilesDictionary, PairRules)
{
    CDictMap d = Dict("<key>A</key><string>1</string><key>B</key><string>2</string>"
                      "<key>A</key><string>3</string>");
    EXPECT_EQ(d.Size(), 2);
    EXPECT_EQ(d.ToStr("A", "?"), "3") << "a later pair replaces the string";
    EXPECT_EQ(d.ToStr("B", "?"), "2");
    // B arrives where the string for A is expected. That drops the pair, and the string 2 is then
    // left without a key.
    EXPECT_EQ(Dict("<key>A</key><key>B</key><string>2</string>").Size(), 0) << "key after key loses both";
    // The empty string still uses up its key E, so F is paired with its own text and not shifted
    // by one.
    CDictMap empty = Dict("<key>E</key><string></string><key>F</key><string>f</string>");
    EXPECT_EQ(empty.ToStr("E", "fallback"), "fallback") << "empty strings are not stored";
    EXPECT_EQ(empty.ToStr("F", ""), "f");
    CDictMap spaced = Dict("\n  <key>K</key>\n  <string> two  words </string>\n");
    EXPECT_EQ(spaced.ToStr("K", ""), " two  words ") << "pretty-printed lists work and texts stay as written";
    CDictMap numbers = Dict("<key>n</key><string>12abc</string><key>f</key><string>0.5</string>");
    EXPECT_EQ(numbers.ToInt("n", -1), 12);
    EXPECT_FLOAT_EQ(numbers.ToFloat("f", -1.0f), 0.5f);
    // An absent key gives the caller's default here, unlike the CRecord readers, which give 0.
    EXPECT_EQ(numbers.ToInt("absent", -1), -1);
    EXPECT_FLOAT_EQ(numbers.ToFloat("absent", 2.5f), 2.5f);
}

TEST_F(FilesSettingsFiles, DictionaryLoad)
{
    ASSERT_TRUE(PackageWriter::WriteEnciphered(At("en.xml.cpt"),
                                               ToBytes("<dict><key>title</key><string>Puzzle</string></dict>")));
    Help::InstallResourceReadHook();
    ve::FileUtils::getInstance()->addSearchPath(dir_.path());
    CDictMap d;
    EXPECT_EQ(d.Load("en.xml"), 1);
    EXPECT_EQ(d.ToStr("title", ""), "Puzzle");
    EXPECT_EQ(d.Load("missing.xml"), 0) << "a missing file gives an empty dictionary";
    EXPECT_EQ(d.Size(), 0) << "nothing of the earlier load remains";
    // No file en.xml exists in the folder, only en.xml.cpt, so the suffix must have been added to
    // the absolute name.
    EXPECT_EQ(CDictMap(At("en.xml")).Size(), 1) << "absolute names read their .cpt twin";
}

}  // namespace

TEST(FilesSettingsLimits, HugeTextsAndElementsAreRefusedBeforeParsing)
{
    const std::vector<unsigned char> many = testsupport::XmlWithAttributes(500000);
    CIni ini;
    ini.LoadXml(many.data(), static_cast<int>(many.size()));  // would not finish in minutes if parsed
    EXPECT_EQ(ini.Size(), 0) << "an element with half a million attributes is refused";

    // The same object is used again, which shows that a refusal does not make it unusable for the
    // next load.
    const std::vector<unsigned char> fine = testsupport::XmlWithAttributes(50);
    ini.LoadXml(fine.data(), static_cast<int>(fine.size()));
    ASSERT_NE(ini.GetSection("list"), nullptr) << "ordinary elements still load";
    EXPECT_EQ(ini.GetSection("list")->First()->ToString("a49"), "v");

    // One = makes a real attribute, while 5000 stand inside its value and 5000 in a comment. A
    // limit that simply counted the signs in the text would see over ten thousand for this small
    // file.
    const std::string quoted =
        "<r><S><i a=\"" + std::string(5000, '=') + "\"/></S><!-- " + std::string(5000, '=') + " --></r>";
    CIni equalsInValues;
    equalsInValues.LoadXml(quoted.data(), static_cast<int>(quoted.size()));
    EXPECT_NE(equalsInValues.GetSection("S"), nullptr) << "'=' inside values and comments are not attributes";

    // The text begins with a complete section of 10 bytes and exceeds the limit by just those 10.
    // An empty result shows that it is refused as a whole, not cut off at the limit.
    const std::string big = "S {\na=1\n}\n" + std::string(files_xml::kMaxSettingsBytes, ' ');
    CIni text;
    text.Load(big.data(), static_cast<int>(big.size()));
    EXPECT_EQ(text.Size(), 0) << "a text form beyond the size limit is refused";
}
