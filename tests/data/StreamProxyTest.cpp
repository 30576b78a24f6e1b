#include <gtest/gtest.h>

#include <string>

#include "data/CVersion.h"
#include "data/StreamProxy.h"
#include "tests/data/DataTestSupport.h"

using data_test::ByteBuilder;
using data_test::Bytes;

namespace {

Bytes BytesOf(const MemoryStream& s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.GetBuf());
    return Bytes(p, p + s.Size());
}

}  // namespace

TEST(StreamProxy, NumbersAndTextsAreRawLittleEndian)
{
    MemoryStream s;
    OStreamProxy out(&s);
    out << uint8_t(0xAB) << int16_t(-2) << int32_t(0x01020304) << std::string("hi") << std::string();
    const Bytes expected = ByteBuilder().I8(0xAB).I16(-2).I32(0x01020304).Text("hi").I32(0).Get();
    EXPECT_EQ(BytesOf(s), expected) << "an empty text is its four length bytes only";

    s.Beg();
    IStreamProxy in(&s);
    uint8_t b = 0;
    int16_t h = 0;
    int32_t w = 0;
    std::string t1 = "x", t2 = "y";
    in >> b >> h >> w >> t1 >> t2;
    EXPECT_TRUE(in.Good());
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(h, -2);
    EXPECT_EQ(w, 0x01020304);
    EXPECT_EQ(t1, "hi");
    EXPECT_EQ(t2, "");
}

TEST(StreamProxy, TextReadsThatFailKeepTheOldText)
{
    struct Case {
        const char* what;
        Bytes bytes;
        bool good;
        std::string text;
    };
    const Case cases[] = {
        {"length 65535", ByteBuilder().I32(65535).Zeros(65535).Get(), false, "old"},
        {"negative length", ByteBuilder().I32(-1).Get(), false, "old"},
        {"fewer bytes than the length", ByteBuilder().I32(5).Raw({'a', 'b'}).Get(), false, "old"},
        {"cut inside the length", Bytes{3, 0}, false, "old"},
        {"a NUL inside cuts the text", ByteBuilder().I32(5).Raw({'a', 'b', 0, 'c', 'd'}).Get(), true, "ab"},
        {"the longest accepted text", ByteBuilder().I32(65534).Zeros(65534).Get(), true, ""},
    };
    for (const Case& c : cases) {
        MemoryStream s(c.bytes.data(), static_cast<int>(c.bytes.size()));
        IStreamProxy in(&s);
        std::string text = "old";
        in >> text;
        EXPECT_EQ(in.Good(), c.good) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
}

TEST(StreamProxy, AFailedStreamReadsAndWritesNothing)
{
    const Bytes bytes = ByteBuilder().I16(7).I32(9).Get();
    MemoryStream s(bytes.data(), static_cast<int>(bytes.size()));
    IStreamProxy in(&s);
    int32_t first = 1, second = 2;
    in >> first;   // takes 4 of the 6 bytes
    in >> second;  // only 2 left: fails, keeps 2
    EXPECT_FALSE(in.Good());
    EXPECT_EQ(second, 2) << "a short read leaves the value as it was";
    s.SetPos(0);
    int16_t again = 0;
    in >> again;
    EXPECT_EQ(again, 0) << "nothing is read once the stream has failed";

    MemoryStream o;
    o.SetState(false);
    OStreamProxy out(&o);
    out << int32_t(5) << std::string("abc");
    EXPECT_EQ(o.Size(), 0) << "nothing is written once the stream has failed";
}

TEST(StreamProxy, VersionHeadChecksOnlyTheMagic)
{
    MemoryStream s;
    OStreamProxy out(&s);
    out << CVersion();
    EXPECT_EQ(BytesOf(s), (Bytes{0x00, 0x10, 0x00, 0x00, 0xA2, 0x70, 0xE1, 0x93}));

    const Bytes otherVersion = ByteBuilder().I32(77).I32(static_cast<int32_t>(0x93E170A2u)).Get();
    MemoryStream a(otherVersion.data(), 8);
    IStreamProxy inA(&a);
    CVersion v;
    inA >> v;
    EXPECT_TRUE(inA.Good()) << "any version with the right magic is accepted";
    EXPECT_EQ(v.version, 77);

    const Bytes foreign = ByteBuilder().I32(4096).I32(0x12345678).Get();
    MemoryStream b(foreign.data(), 8);
    IStreamProxy inB(&b);
    inB >> v;
    EXPECT_FALSE(inB.Good()) << "another magic fails the stream";
}
