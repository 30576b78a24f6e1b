// The data-file cipher: CRC-16, Blowfish blocks, the frame, the key choice.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/FileUtils.h"
#include "framework/files/Crc16.h"
#include "framework/files/CryptBf.h"
#include "framework/files/Help.h"
#include "framework/platform/CEnviroment.h"

namespace {

using Bytes = std::vector<unsigned char>;

TEST(FilesCipher, Crc16KnownVectors)
{
    EXPECT_EQ(Crypt::Crc16("abc", 3), 0x9DD6) << "CRC-16 (XMODEM) of abc";
    EXPECT_EQ(Crypt::Crc16("123456789", 9), 0x31C3) << "the XMODEM check value";
    EXPECT_EQ(Crypt::Crc16("", 0), 0) << "no bytes give the initial value";
    // Long inputs go eight bytes at a time: compare with the byte-at-a-time definition.
    std::string text(1027, '\0');
    // The step of 7 is odd, so the bytes run through all 256 values before repeating, including
    // those that are negative as a signed char.
    for (size_t i = 0; i < text.size(); ++i) text[i] = char(i * 7 + 3);
    // 8 is one full group, 9 a group and one leftover byte, 16 two groups, and 1027 is 128 groups
    // with three bytes left over.
    for (size_t length : {size_t(8), size_t(9), size_t(16), size_t(1027)}) {
        uint16_t expected = 0;
        for (size_t i = 0; i < length; ++i) {
            // Each byte enters at the top of the register and is shifted out bit by bit. From 0, a
            // byte 0x01 gives 0x0100; seven shifts make it 0x8000, and the eighth pushes the top
            // bit out and leaves 0x1021.
            expected ^= uint16_t((unsigned char)text[i] << 8);
            for (int bit = 0; bit < 8; ++bit)
                expected = uint16_t((expected & 0x8000) ? (expected << 1) ^ 0x1021 : expected << 1);
        }
        EXPECT_EQ(Crypt::Crc16(text.data(), length), expected) << "length " << length;
    }
}

TEST(FilesCipher, BlowfishKnownAnswers)
{
    struct Case {
        uint64_t key, plain, cipher;
    };
    const Case cases[] = {
        {0x0000000000000000ull, 0x0000000000000000ull, 0x4EF997456198DD78ull},
        {0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 0x51866FD5B85ECB8Aull},
        {0x3000000000000000ull, 0x1000000000000001ull, 0x7D856F9A613063F2ull},
        {0x1111111111111111ull, 0x1111111111111111ull, 0x2466DD878B963C9Dull},
    };
    for (const Case& c : cases) {
        unsigned char key[8];
        // The key bytes go in from the most significant end: for 0x3000000000000000 the first
        // shift is 56, so key[0] is 0x30 and the rest are 0.
        for (int i = 0; i < 8; ++i) key[i] = static_cast<unsigned char>(c.key >> (56 - 8 * i));
        Crypt::bf cipher;
        cipher.SetKey(key, 8);
        // The left half is the upper 32 bits: the plain block 0x1000000000000001 splits into l =
        // 0x10000000 and r = 0x00000001. Both calls below change l and r in place, so deciphering
        // starts from the enciphered halves.
        uint32_t l = static_cast<uint32_t>(c.plain >> 32), r = static_cast<uint32_t>(c.plain);
        cipher.EncipherBlock(l, r);
        EXPECT_EQ((uint64_t(l) << 32) | r, c.cipher) << std::hex << "block " << c.plain << " under key " << c.key;
        cipher.DecipherBlock(l, r);
        EXPECT_EQ((uint64_t(l) << 32) | r, c.plain) << "deciphering restores the block";
    }
}

TEST(FilesCipher, FrameSizes)
{
    // A frame is the text, two CRC bytes and one length byte, rounded up to whole blocks of 8: 5 +
    // 3 = 8 fits one block, 6 + 3 = 9 needs 16, and 14 + 3 = 17 needs 24. A negative length counts
    // as an empty text, which still takes one block.
    const std::pair<int, int> sizes[] = {{0, 8}, {5, 8}, {6, 16}, {13, 16}, {14, 24}, {-3, 8}};
    for (const auto& s : sizes) {
        EXPECT_EQ(Crypt::bf::GetEncryptLength(s.first), s.second) << "framed length of " << s.first << " bytes";
        EXPECT_EQ(Help::GetEncryptLen(s.first), s.second);
    }
}

// Deciphers the blocks only (no frame checks) to look at the frame itself.
Bytes RawFrame(const Bytes& framed, const std::string& key)
{
    Crypt::bf cipher;
    cipher.SetKey(key.data(), key.size());
    Bytes out(framed);
    // The loop reads eight bytes at each step, so the frame has to be a whole number of blocks;
    // callers assert its size first.
    for (size_t off = 0; off < out.size(); off += 8) {
        auto le = [&](size_t at) {
            return uint32_t(out[at]) | (uint32_t(out[at + 1]) << 8) | (uint32_t(out[at + 2]) << 16) |
                   (uint32_t(out[at + 3]) << 24);
        };
        // Enciphered halves are stored low byte first, while the plain text is packed high byte
        // first. That is why the words are read with le but written back from the top byte down:
        // 0x6162639D becomes 'a', 'b', 'c', 0x9D.
        uint32_t l = le(off), r = le(off + 4);
        cipher.DecipherBlock(l, r);
        for (int i = 0; i < 4; ++i) {
            out[off + i] = static_cast<unsigned char>(l >> (24 - 8 * i));
            out[off + 4 + i] = static_cast<unsigned char>(r >> (24 - 8 * i));
        }
    }
    return out;
}

TEST(FilesCipher, FrameLayout)
{
    const std::string key = "k3y";
    Bytes framed;
    Help::Encrypt("abc", 3, framed, key.data(), 3);
    ASSERT_EQ(framed.size(), 8u);
    EXPECT_EQ(RawFrame(framed, key), (Bytes{'a', 'b', 'c', 0x9D, 0xD6, 0, 0, 3}))
        << "text, CRC high byte first, zero pad, length byte";

    Help::Encrypt("12345", 5, framed, key.data(), 3);
    ASSERT_EQ(framed.size(), 8u) << "5 bytes fill one block with no pad";
    EXPECT_EQ(RawFrame(framed, key)[7], 5);

    Help::Encrypt("123456", 6, framed, key.data(), 3);
    ASSERT_EQ(framed.size(), 16u);
    const Bytes six = RawFrame(framed, key);
    // The six text bytes and the CRC fill the first block exactly, so the length byte forces a
    // second block that is otherwise pad.
    EXPECT_EQ(Bytes(six.begin() + 8, six.begin() + 15), Bytes(7, 0)) << "seven zero pad bytes";
    EXPECT_EQ(six[15], 6) << "the length byte";
}

// Frames of every length around the groups of blocks enciphered together equal
// the frame built by hand and enciphered one block at a time.
TEST(FilesCipher, FramesOfOddLengthsMatchBlockByBlock)
{
    const std::string key = "odd lengths";
    Crypt::bf cipher;
    cipher.SetKey(key.data(), key.size());
    Bytes plain(5000);
    // i * 151 alone would repeat every 256 bytes; the shifted term adds 2 on each repeat, so equal
    // stretches don't recur at that distance and a block put in the wrong place shows up.
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<unsigned char>(i * 151 + (i >> 7));
    std::vector<int> lengths;
    for (int n = 0; n <= 140; ++n) lengths.push_back(n);
    // These give frames of 256, 512, 520, 1024, 4096 and 5008 bytes, so large frames are tried
    // both at round sizes and just past them.
    for (int n : {253, 509, 510, 1021, 4093, 4999}) lengths.push_back(n);
    for (int n : lengths) {
        const int total = Crypt::bf::GetEncryptLength(n);
        Bytes expected(plain.begin(), plain.begin() + n);
        const uint16_t crc = Crypt::Crc16(expected.data(), expected.size());
        expected.push_back(static_cast<unsigned char>(crc >> 8));
        expected.push_back(static_cast<unsigned char>(crc));
        // Growing to total - 1 writes the zero pad and leaves one place for the length byte. With
        // n = 5 the vector already holds 7 bytes and nothing is added; with n = 6 it grows from 8
        // to 15.
        expected.resize(static_cast<size_t>(total - 1), 0);
        // The remainder is enough to recover the length, since the frame size narrows it to at
        // most eight neighbouring values. A frame of 24 bytes holds 14 to 21 bytes of text, and a
        // stored 6 can then mean only 14.
        expected.push_back(static_cast<unsigned char>(n % 8));
        for (int off = 0; off < total; off += 8) {
            unsigned char* b = expected.data() + off;
            uint32_t l = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
            uint32_t r = (uint32_t(b[4]) << 24) | (uint32_t(b[5]) << 16) | (uint32_t(b[6]) << 8) | b[7];
            cipher.EncipherBlock(l, r);
            for (int i = 0; i < 4; ++i) {
                // The halves were loaded high byte first but are stored low byte first, the
                // reverse of what RawFrame undoes.
                b[i] = static_cast<unsigned char>(l >> (8 * i));
                b[4 + i] = static_cast<unsigned char>(r >> (8 * i));
            }
        }
        // The eight extra bytes are a guard area; their 0xEE value shows whether the frame ran
        // past its end.
        Bytes framed(static_cast<size_t>(total) + 8, 0xEE);
        int length = 0;
        cipher.Encrypt(plain.data(), n, framed.data(), length);
        ASSERT_EQ(length, total);
        ASSERT_EQ(Bytes(framed.begin(), framed.begin() + total), expected) << "frame of " << n << " bytes";
        EXPECT_EQ(framed[static_cast<size_t>(total)], 0xEE) << "nothing written past the frame of " << n << " bytes";
        // Decrypt works in the same buffer, so the enciphered bytes and the guard have to be
        // compared before this call.
        ASSERT_EQ(cipher.Decrypt(framed.data(), length), n) << "frame of " << n << " bytes reads back";
        EXPECT_EQ(Bytes(framed.begin(), framed.begin() + n), Bytes(plain.begin(), plain.begin() + n));
    }
    // The block work alone leaves a last partial block as it is.
    Bytes part(plain.begin(), plain.begin() + 68), untouched = part;
    // 68 bytes are eight blocks and four bytes over, so offsets 64 to 67 belong to no whole block.
    cipher.EncipherBlocks(part.data(), 68);
    EXPECT_EQ(Bytes(part.begin() + 64, part.end()), Bytes(untouched.begin() + 64, untouched.end()));
    cipher.DecipherBlocks(part.data(), 68);
    EXPECT_EQ(part, untouched) << "deciphering the blocks restores them";
}

TEST(FilesCipher, RoundTripUnderEachKeyKind)
{
    // The fourth argument is the user identifier, from which the key is taken when the caller
    // passes none. It has to be set before the null-key case runs.
    CEnviroment::Instance()->Init("", "", "p", "player-42", "p", "en");
    const std::string plain = "the quick brown fox jumps over the lazy dog";
    const std::string own = "caller's own key";
    struct KeyCase {
        const char* what;
        const void* key;
        unsigned length;
    };
    const KeyCase keys[] = {
        {"caller's key", own.data(), static_cast<unsigned>(own.size())},
        {"user-identifier key", nullptr, 0},
        {"built-in key", Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN},
    };
    for (const KeyCase& k : keys) {
        // 5 and 6 lie on either side of the step from one block to two; 0 and 1 are the shortest
        // texts.
        for (size_t n : {size_t(0), size_t(1), size_t(5), size_t(6), plain.size()}) {
            Bytes framed;
            Help::Encrypt(plain.data(), static_cast<int>(n), framed, k.key, k.length);
            ASSERT_EQ(framed.size(), static_cast<size_t>(Help::GetEncryptLen(static_cast<int>(n))));
            const int got = Help::Decrypt(framed.data(), static_cast<int>(framed.size()), k.key, k.length);
            // This has to stop the test on a mismatch: a result of -1 would make the range in the
            // next line end before it begins.
            ASSERT_EQ(got, static_cast<int>(n)) << k.what << ": plain length of " << n << " bytes comes back";
            EXPECT_EQ(std::string(framed.begin(), framed.begin() + got), plain.substr(0, n)) << k.what;
        }
    }
    // The user-identifier key is the identifier with its NUL.
    Bytes framed;
    Help::Encrypt(plain.data(), 10, framed);
    // Decrypt overwrites its buffer, so each attempt gets its own copy of the frame.
    Bytes copy = framed;
    EXPECT_EQ(Help::Decrypt(copy.data(), static_cast<int>(copy.size()), "player-42", 10), 10)
        << "identifier plus NUL is the same key";
    copy = framed;
    EXPECT_EQ(Help::Decrypt(copy.data(), static_cast<int>(copy.size()), "player-42", 9), -1)
        << "the identifier without its NUL is another key";
    // The environment is shared by the whole test program, so the identifier is cleared again for
    // the tests that follow.
    CEnviroment::Instance()->Init("", "", "", "", "", "");
    ve::FileUtils::getInstance()->reset();  // Init added its resource folder to the search paths
}

TEST(FilesCipher, WrongKeyOrDamageReadsAsFailure)
{
    const std::string plain = "settings and scores";
    Bytes framed;
    Help::Encrypt(plain.data(), static_cast<int>(plain.size()), framed, "right", 5);

    Bytes copy = framed;
    EXPECT_EQ(Help::Decrypt(copy.data(), static_cast<int>(copy.size()), "wrong", 5), -1) << "wrong key";
    // The 19-byte text makes a frame of 24 bytes, so positions 0, 12 and 23 damage the first,
    // second and third block in turn. One flipped bit garbles the whole deciphered block, so the
    // fault also shows when it hits the pad or the length byte.
    for (size_t at : {size_t(0), framed.size() / 2, framed.size() - 1}) {
        copy = framed;
        copy[at] ^= 0x01;
        EXPECT_EQ(Help::Decrypt(copy.data(), static_cast<int>(copy.size()), "right", 5), -1)
            << "a flipped bit at byte " << at;
    }
    Bytes twelve(12, 0xAB);
    EXPECT_EQ(Help::Decrypt(twelve.data(), 12, "right", 5), -1) << "12 bytes are no frame";
    EXPECT_EQ(twelve, Bytes(12, 0xAB)) << "and stay untouched";
    EXPECT_EQ(Help::Decrypt(twelve.data(), 0, "right", 5), 0) << "an empty buffer deciphers to nothing";
    // -8 divides evenly by 8, so a test of the remainder alone would let it through; the sign has
    // to be checked as well.
    EXPECT_EQ(Help::Decrypt(twelve.data(), -8, "right", 5), -1);
}

TEST(FilesCipher, ResourceRuleByName)
{
    const std::string plain = "plain resource bytes";
    Bytes framed;
    Help::Encrypt(plain.data(), static_cast<int>(plain.size()), framed, Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN);

    // DecipherResource changes the vector it is given, so it is refilled from framed before each
    // case.
    Bytes bytes = framed;
    EXPECT_TRUE(Help::DecipherResource("/r/a.png.cpt", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), plain) << "cut to the plain length";

    bytes = framed;
    EXPECT_TRUE(Help::DecipherResource("x.cpt", bytes)) << "five characters are enough";
    EXPECT_EQ(bytes.size(), plain.size());

    bytes = framed;
    // The result is true although nothing was deciphered: it reports that the bytes can be used,
    // not that the name matched the rule.
    EXPECT_TRUE(Help::DecipherResource(".cpt", bytes)) << "four characters are not";
    EXPECT_EQ(bytes, framed) << "and are left unchanged";

    bytes = framed;
    EXPECT_TRUE(Help::DecipherResource("/r/A.CPT", bytes));
    EXPECT_EQ(bytes, framed) << "capitals are read unchanged";

    bytes = framed;
    bytes[3] ^= 0x40;
    EXPECT_FALSE(Help::DecipherResource("/r/a.cpt", bytes)) << "a damaged file fails";
    EXPECT_TRUE(bytes.empty()) << "and arrives empty";

    Bytes empty;
    // Even an empty text has a frame of 8 bytes. Success and failure both leave an empty vector
    // here, so the return value alone tells them apart.
    Help::Encrypt("", 0, framed, Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN);
    EXPECT_TRUE(Help::DecipherResource("e.cpt", framed)) << "an enciphered empty text is a successful read";
    EXPECT_TRUE(framed.empty());
}

TEST(FilesCipher, ResourceRuleOnSeveralThreads)
{
    // Loader threads decipher while the main thread enciphers: nothing is shared.
    std::vector<Bytes> inputs;
    for (int i = 0; i < 4; ++i) {
        // Each thread's text has its own letter and length, so bytes taken from another thread's
        // work would fail the comparison.
        const std::string text(1000 + i, static_cast<char>('a' + i));
        Bytes framed;
        Help::Encrypt(text.data(), static_cast<int>(text.size()), framed, Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN);
        inputs.push_back(framed);
    }
    // Each thread counts in its own element, which needs no lock; the elements are read only after
    // the joins.
    std::vector<int> good(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it while the threads run.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                Bytes bytes = inputs[t];
                if (Help::DecipherResource("t.cpt", bytes) && bytes == Bytes(1000 + t, 'a' + t)) ++good[t];
            }
        });
    }
    for (int round = 0; round < 20; ++round) {
        Bytes out;
        // Enciphering under a different key at the same time would upset the threads if the key
        // tables were shared between calls.
        Help::Encrypt("main", 4, out, "other key", 9);
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(good, std::vector<int>(4, 20)) << "every decipher on every thread succeeded";
}

}  // namespace
