// Help's name rules, wild cards, configuration text, clock and number text, MD5.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "engine/io/FileUtils.h"
#include "framework/files/Help.h"
#include "framework/files/Md5.h"
#include "framework/platform/CEnviroment.h"

namespace {

TEST(FilesNames, NameRulesTable)
{
    struct Case {
        const char* name;
        const char* crypt;  // GetCryptFileName
        bool image;         // IsImageFile
        const char* dir;    // GetDirFromFileName
    };
    // The suffix .cpt is added unless the name already ends in it in small letters, so "a.CPT"
    // gains a second one. The picture test ignores case, needs the dot, and looks through a
    // trailing .cpt for png and jpeg but not for zjg. The folder is what stands before the last
    // separator of either kind, without that separator, so "/x" gives an empty text.
    const Case cases[] = {
        {"a.cpt", "a.cpt", false, ""},
        {"a.CPT", "a.CPT.cpt", false, ""},
        {".cpt", ".cpt", false, ""},
        {"cpt", "cpt.cpt", false, ""},
        {"Photo.JPG", "Photo.JPG.cpt", true, ""},
        {"x.png.cpt", "x.png.cpt", true, ""},
        {"own.zjg", "own.zjg.cpt", true, ""},
        {"x.zjg.cpt", "x.zjg.cpt", false, ""},
        {"x.gif", "x.gif.cpt", false, ""},
        {"png", "png.cpt", false, ""},
        {"d/pic.jpeg.cpt", "d/pic.jpeg.cpt", true, "d"},
        {"a/b\\c", "a/b\\c.cpt", false, "a/b"},
        {"a\\b/c", "a\\b/c.cpt", false, "a\\b"},
        {"abc", "abc.cpt", false, ""},
        {"/x", "/x.cpt", false, ""},
        {"", ".cpt", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Help::GetCryptFileName(c.name), c.crypt) << "crypt name of \"" << c.name << "\"";
        EXPECT_EQ(Help::GetPlistFileName(c.name), c.crypt) << "plist name follows the crypt name";
        EXPECT_EQ(Help::IsImageFile(c.name), c.image) << "picture-name test of \"" << c.name << "\"";
        EXPECT_EQ(Help::GetDirFromFileName(c.name), c.dir) << "folder of \"" << c.name << "\"";
    }
    EXPECT_EQ(Help::GetRealConfigFileName("info"), "info.xml");
}

TEST(FilesNames, ExtensionTable)
{
    struct Case {
        const char* name;
        const char* ext;
        bool caseSensitive;
        bool expected;
    };
    // When case is ignored, the name is folded but the extension asked for is not, so it has to be
    // given in small letters: "xml" matches "A.XML" and "XML" does not. The dot is required, the
    // part before it may be empty, and only the last extension counts.
    const Case cases[] = {
        {"A.XML", "xml", false, true},      {"A.XML", "xml", true, false},     {"A.XML", "XML", false, false},
        {"a.xml", "xml", true, true},       {".xml", "xml", false, true},      {"xml", "xml", false, false},
        {"a.xml.txt", "xml", false, false}, {"a.txt.xml", "xml", false, true}, {"axml", "xml", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Help::ExtIs(c.name, c.ext, c.caseSensitive), c.expected)
            << "ExtIs(\"" << c.name << "\", \"" << c.ext << "\", " << c.caseSensitive << ")";
    }
}

TEST(FilesNames, WildCardTable)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool expected;
    };
    // The pattern has to cover the whole name, so "*_3.sav" rejects "1_3.sav.x". A * may stand for
    // nothing and a ? needs exactly one character. Two stars at the end are stricter than one:
    // "a*" accepts "a", while "a**" does not.
    const Case cases[] = {
        {"*_3.sav", "12_3.sav", true},
        {"*_3.sav", "_3.sav", true},
        {"*_3.sav", "12_4.sav", false},
        {"*_3.sav", "1_3.sav.x", false},
        {"?", "", false},
        {"*", "", true},
        {"**", "", false},
        {"a*b", "ab", true},
        {"a*b", "axb", true},
        {"a*b", "axbc", false},
        {"a**", "a", false},
        {"a*", "a", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"", "", true},
        {"", "a", false},
        {"abc", "abc", true},
        {"abc", "abd", false},
        {"*.*", "name.ext", true},
        {"*x*", "abxcd", true},
        {"*", "anything", true},
        {"a*", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Help::SafeFNMatch(c.pattern, static_cast<int>(std::strlen(c.pattern)), c.name,
                                    static_cast<int>(std::strlen(c.name))),
                  c.expected)
            << "pattern \"" << c.pattern << "\" against \"" << c.name << "\"";
    }
    // Lengths, not terminators, bound both texts.
    EXPECT_TRUE(Help::SafeFNMatch("ab*zzz", 3, "abcdef", 6)) << "only the first 3 pattern bytes count";
}

TEST(FilesText, ConfigToRealStrTable)
{
    struct Case {
        std::string in;
        std::string out;
    };
    // A backslash and a decimal number give the character with that code, cut to its low byte: 321
    // - 256 = 65, which is "A". 255 is a special case that stands for a comma. An unknown escape
    // such as \q, or a backslash at the very end, stays as written.
    const Case cases[] = {
        {"a\\255b", "a,b"},   {"\\65", "A"},
        {"x\\65y", "xAy"},    {"tab\\there", "tab\there"},
        {"nl\\n", "nl\n"},    {"back\\\\slash", "back\\slash"},
        {"ends\\", "ends\\"}, {"\\321", std::string(1, static_cast<char>(321 & 0xFF))},
        {"\\65\\66", "AB"},   {"\\q", "\\q"},
        {"plain", "plain"},   {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Help::ConfigToRealStr(c.in), c.out) << "unescaping \"" << c.in << "\"";
    }
}

TEST(FilesText, ClockTextTable)
{
    struct Case {
        int seconds;
        bool shortForm;
        const char* text;
    };
    // The short form drops the hours only below 3600 seconds. Hours are padded with a blank,
    // minutes and seconds with a zero: 3725 is 1 hour, 2 minutes and 5 seconds. Division rounds
    // toward zero, so -65 gives -1 and -5, and the sign takes the place of the padding zero.
    const Case cases[] = {
        {125, true, "02:05"},     {59, true, "00:59"},       {3599, true, "59:59"},      {3600, true, " 1:00:00"},
        {0, false, " 0:00:00"},   {3725, false, " 1:02:05"}, {40000, false, "11:06:40"}, {-65, true, "-1:-5"},
        {-3599, true, "-59:-59"}, {125, false, " 0:02:05"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(Help::HHMMSS(c.seconds, ':', c.shortForm), c.text)
            << c.seconds << " seconds, short form " << c.shortForm;
    }
    EXPECT_STREQ(Help::HHMMSS(125, '.', true), "02.05") << "the separator is the caller's";
}

TEST(FilesText, NumberTextKeepsSeparateAreas)
{
    // The three pointers are kept and compared after all the calls, so a buffer shared between the
    // functions would show the last text in each. A caller who needs a result beyond the next call
    // of the same function has to copy it.
    const char* i = Help::Int2Str(-42);
    const char* f = Help::Float2Str(3.14159f);
    const char* h = Help::HHMMSS(61, ':', true);
    EXPECT_STREQ(i, "-42");
    EXPECT_STREQ(f, "3.14");
    EXPECT_STREQ(h, "01:01") << "each function writes its own area";
    EXPECT_STREQ(Help::Int2Str(INT32_MIN), "-2147483648");
    // The largest floats print in full without overrunning the area.
    const std::string big = Help::Float2Str(-FLT_MAX);
    // FLT_MAX is about 3.4e38 and has 39 digits before the point. With the sign, the point and two
    // decimals the text takes 43 characters and a NUL, which sets the least size of the area.
    EXPECT_EQ(big.substr(0, 4), "-340") << "-FLT_MAX keeps all its digits";
    EXPECT_EQ(big.substr(big.size() - 3), ".00");
    EXPECT_STREQ(i, "-2147483648") << "the same function overwrites its previous result";
}

TEST(FilesText, CaseMappingAndStreamConversions)
{
    // The last two bytes are one accented capital in UTF-8. They must pass through unchanged,
    // since mapping single bytes could break the character.
    EXPECT_EQ(Help::ToLower("AbC\xC3\x89"), "abc\xC3\x89") << "only ASCII letters change";
    EXPECT_EQ(Help::ToUpper("aBc-1"), "ABC-1");
    EXPECT_EQ(Help::ToStr(-7), "-7");
    EXPECT_EQ(Help::ToStr(static_cast<unsigned long long>(18446744073709551615ull)), "18446744073709551615");
    EXPECT_EQ(Help::ToStr("text"), "text");
    unsigned long long value = 0;
    // The number is larger than 32 bits can hold, so parsing through a narrower type would give
    // another value.
    EXPECT_TRUE(Help::StrToVal("123456789012", value));
    EXPECT_EQ(value, 123456789012ull);
}

std::string Hex(const unsigned char* digest)
{
    // Writes the high half of each byte first, so 0xD4 becomes "d4". The pointer must lead to 16
    // readable bytes.
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

TEST(FilesMd5, KnownVectors)
{
    struct Case {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        Hash_MD5Context context;
        Hash_MD5Init(&context);
        // Fed in two uneven pieces to exercise the unfinished block.
        const size_t half = c.text.size() / 3;
        // The 80-character text splits into 26 and 54 bytes, so the second piece completes a
        // 64-byte block begun by the first and leaves 16 bytes for the end. For the empty text
        // both pieces have length 0.
        Hash_MD5Update(&context, c.text.data(), half);
        Hash_MD5Update(&context, c.text.data() + half, c.text.size() - half);
        unsigned char digest[16];
        Hash_MD5Final(&context, digest);
        EXPECT_EQ(Hex(digest), c.digest) << "MD5 of \"" << c.text << "\"";
        Hash_MD5Context zero;
        std::memset(&zero, 0, sizeof zero);
        EXPECT_EQ(std::memcmp(&context, &zero, sizeof zero), 0) << "Final clears the context";
    }
    // Md5Str also hashes the closing NUL, so its digests differ from the plain ones in the table
    // above: "abc" gives 147a... here and 9001... there. The two kinds can't be compared with each
    // other.
    EXPECT_EQ(Help::Md5Str(""), "93b885adfe0da089cdf634904fd59f71") << "digest of one zero byte";
    EXPECT_EQ(Help::Md5Str("abc"), "147a664a2ca9410911e61986d3f0d52a") << "digest of abc and its NUL";
}

TEST(FilesText, HomeUrlDropsOnlyALeadingMakerPrefix)
{
    CEnviroment* env = CEnviroment::Instance();
    const std::string base = std::string(BuildSettings::kWebServer) + "/url.php?app=";
    env->Init("", "", "com.korvo.jigsaw", "", "com.korvo.jigsaw", "en");
    EXPECT_EQ(Help::GetHomeUrl(), base + "jigsaw");
    // The prefix stands in the middle of this name, so code that removed it wherever it was found
    // would cut the name short.
    env->Init("", "", "org.other.com.korvo.x", "", "org.other.com.korvo.x", "en");
    EXPECT_EQ(Help::GetHomeUrl(), base + "org.other.com.korvo.x") << "a prefix elsewhere in the name stays";
    env->Init("", "", "", "", "", "");
    ve::FileUtils::getInstance()->reset();  // Init added its resource folder to the search paths
}

}  // namespace
