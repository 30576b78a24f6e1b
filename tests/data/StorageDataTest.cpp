#include <gtest/gtest.h>

#include <string>

#include "data/CGStorageData.h"
#include "framework/platform/CEnviroment.h"
#include "tests/data/DataTestSupport.h"

using data_test::ByteBuilder;
using data_test::Bytes;

namespace {

Bytes Block1()
{
    const std::string id = CEnviroment::Instance()->GetUserID();
    Bytes plain(id.begin(), id.end());
    plain.push_back(0);
    return data_test::Enciphered(plain, Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN);
}

// Carried block 2: a recognisable 128-byte record under the user-identifier key.
Bytes Block2()
{
    Bytes record(128);
    for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<unsigned char>(i * 3);
    return data_test::Enciphered(record);
}

// A storage file laid out by hand from the format's table.
Bytes StorageFile(int32_t version = 4096, int32_t magic = static_cast<int32_t>(0x93E170A2u))
{
    const Bytes b1 = Block1();
    Bytes settings(256);
    for (size_t i = 0; i < settings.size(); ++i) settings[i] = static_cast<unsigned char>(255 - i);
    ByteBuilder stats;
    stats.I32(3).I32(3600).I32(2).I32(0).I32(41).I32(-5).I32(6).I32(2).Zeros(1032 - 32);
    return ByteBuilder()
        .I32(version)
        .I32(magic)
        .I16(static_cast<int16_t>(b1.size()))
        .Raw(b1)
        .Raw(settings)
        .Raw(stats.Get())
        .Raw(Block2())
        .Get();
}

class StorageData : public data_test::DataFixture {};

}  // namespace

TEST_F(StorageData, MissingFileGivesDefaultsAndASaveWritesAWholeFile)
{
    CGStorageData storage;
    storage.SetFileName(At("save.dat").c_str());
    EXPECT_FALSE(storage.Load()) << "no file";
    const CGameData& g = storage.GameData();
    EXPECT_EQ(g[0], 3);
    EXPECT_EQ(g[4], 1);
    EXPECT_EQ(g[9], 1);
    EXPECT_EQ(g[32], 1);
    EXPECT_EQ(g[35], 1);
    EXPECT_EQ(g[68], 1);
    EXPECT_EQ(g[96], 2);
    EXPECT_EQ(g[99], 1);
    EXPECT_EQ(g[1] + g[64] + g[131] + g[200], 0);

    EXPECT_FALSE(storage.Save()) << "nothing is written while clean";
    EXPECT_FALSE(data_test::Exists(At("save.dat")));
    EXPECT_TRUE(storage.SetDirty(true));
    EXPECT_FALSE(storage.IsDirty());

    const Bytes file = data_test::ReadRaw(At("save.dat"));
    const size_t n = Block1().size();
    ASSERT_EQ(file.size(), 1434 + n) << "1434 + n bytes";
    // Without a loaded carried block the last 136 bytes are 128 zeros under the
    // user-identifier key.
    const Bytes tail(file.end() - 136, file.end());
    EXPECT_EQ(data_test::Deciphered(tail), Bytes(128, 0));
}

TEST_F(StorageData, HandMadeFileRoundTripsByteForByte)
{
    const Bytes fixture = StorageFile();
    ASSERT_TRUE(data_test::WriteRaw(At("save.dat"), fixture));
    CGStorageData storage;
    storage.SetFileName(At("save.dat").c_str());
    ASSERT_TRUE(storage.Load());
    EXPECT_EQ(storage.GameData()[0], 255);
    EXPECT_EQ(storage.GameData()[200], 55) << "bytes beyond the defaults are read too";
    EXPECT_EQ(storage.Statistics().ReviewCounter(), 3);
    EXPECT_EQ(storage.Statistics().PlayTime(), 3600);
    EXPECT_EQ(storage.Statistics().MusicCycle(), 2);
    EXPECT_EQ(storage.Statistics().PackageListVersion(), 41);
    EXPECT_EQ(storage.Statistics().Get(CStatistics::kCarried1), -5);
    EXPECT_EQ(storage.Statistics().LastMode(), 2);

    ASSERT_TRUE(data_test::WriteRaw(At("save.dat"), Bytes()));
    EXPECT_TRUE(storage.SetDirty(true));
    EXPECT_EQ(data_test::ReadRaw(At("save.dat")), fixture)
        << "an unchanged record is written back as the same bytes, carried blocks included";
}

TEST_F(StorageData, DamagedOrForeignFilesFallBackToTheSettingsDefaults)
{
    const Bytes good = StorageFile();
    const size_t n = Block1().size();
    struct Case {
        const char* what;
        Bytes bytes;
        bool loads;
    };
    Bytes flipped = good;
    flipped[12] ^= 0x40;  // inside carried block 1
    Bytes zeroLength = good;
    zeroLength[8] = 0;
    zeroLength[9] = 0;
    const Case cases[] = {
        {"any version with the right magic", StorageFile(7), true},
        {"another magic", StorageFile(4096, 0x11223344), false},
        {"a flipped byte in carried block 1", flipped, false},
        {"carried block 1 of length 0", zeroLength, false},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 6), false},
        {"cut inside the statistics", Bytes(good.begin(), good.begin() + static_cast<long>(266 + n + 100)), false},
        {"cut inside carried block 2", Bytes(good.begin(), good.end() - 1), false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(data_test::WriteRaw(At("save.dat"), c.bytes));
        CGStorageData storage;
        storage.SetFileName(At("save.dat").c_str());
        EXPECT_EQ(storage.Load(), c.loads) << c.what;
        if (!c.loads) {
            EXPECT_EQ(storage.GameData()[0], 3) << c.what << ": the defaults return";
            EXPECT_EQ(storage.GameData()[96], 2) << c.what;
        }
    }

    // A cut inside the statistics keeps the statistics bytes read before the cut.
    ASSERT_TRUE(
        data_test::WriteRaw(At("save.dat"), Bytes(good.begin(), good.begin() + static_cast<long>(266 + n + 100))));
    CGStorageData storage;
    storage.SetFileName(At("save.dat").c_str());
    EXPECT_FALSE(storage.Load());
    EXPECT_EQ(storage.Statistics().PlayTime(), 3600) << "statistics read before the cut stay";
    EXPECT_EQ(storage.GameData()[200], 55) << "settings bytes beyond the defaults keep what was read";
}

TEST_F(StorageData, FailedWriteKeepsTheOldFileAndStaysDirty)
{
    CGStorageData storage;
    storage.SetFileName(At("save.dat").c_str());
    storage.Statistics().SetPlayTime(100);
    ASSERT_TRUE(storage.SetDirty(true));
    const Bytes first = data_test::ReadRaw(At("save.dat"));

    storage.Statistics().SetPlayTime(200);
    Help::SetWriteFaultHook([](const std::string&, size_t size) { return static_cast<long>(size / 2); });
    EXPECT_FALSE(storage.SetDirty(true)) << "a write that fails midway is reported";
    EXPECT_TRUE(storage.IsDirty()) << "the record stays dirty so that the next save retries";
    EXPECT_EQ(data_test::ReadRaw(At("save.dat")), first) << "the old save is still whole";

    CGStorageData reread;
    reread.SetFileName(At("save.dat").c_str());
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.Statistics().PlayTime(), 100);

    Help::SetWriteFaultHook(nullptr);
    EXPECT_TRUE(storage.Save()) << "the retry writes";
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.Statistics().PlayTime(), 200);
}

TEST_F(StorageData, DirtyFlagAndResets)
{
    CGStorageData storage;
    storage.SetFileName(At("save.dat").c_str());
    storage.GameData()[0] = 9;
    storage.GameData()[200] = 7;
    storage.SetDirty(true);
    storage.GameData()[0] = 8;
    EXPECT_FALSE(storage.SetDirty(false)) << "SetDirty(false) writes nothing";
    CGStorageData reread;
    reread.SetFileName(At("save.dat").c_str());
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GameData()[0], 9);

    storage.Reset();
    EXPECT_EQ(storage.GameData()[0], 3) << "Reset restores the defaults";
    EXPECT_EQ(storage.GameData()[200], 7) << "bytes beyond 131 are kept";

    CStatistics stats;
    stats.SetReviewCounter(255);
    stats.SetPlayTime(99);
    stats.Reset();
    EXPECT_EQ(stats.ReviewCounter(), 255) << "the review counter survives a reset";
    EXPECT_EQ(stats.PlayTime(), 0);
}
