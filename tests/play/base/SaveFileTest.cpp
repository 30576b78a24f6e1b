#include <gtest/gtest.h>

#include <vector>

#include "data/GData.h"
#include "data/InprogressMgr.h"
#include "play/base/PlaySaveFile.h"
#include "play/base/SaveDataHead.h"
#include "tests/play/base/PlayBaseTestSupport.h"
#include "tests/support/KilledChild.h"

namespace {

using play_base_test::Bytes;
using play_base_test::ByteBuilder;
using play_base_test::Package;

class PlaySaveFileTest : public play_base_test::PlayModelTest {
protected:
    // mode 0, paramEx 1, side 6, picture 12, 59 seconds, 10 moves, seed 200,
    // table locked.
    static SaveHeader Header() {
        SaveHeader h;
        h.head.mode = 0;
        h.head.paramEx = 1;
        h.head.side = 6;
        h.head.picture = 12;
        h.seconds = 59;
        h.moves = 10;
        h.seed = 200;
        h.flags = SaveHeader::kTableLocked;
        return h;
    }
    static std::vector<uint8_t> Payload(uint8_t fill, size_t n = 40) { return std::vector<uint8_t>(n, fill); }

    std::vector<InprogressData> Registry(int mode) {
        std::vector<InprogressData> list;
        CInprogressMgr::Instance()->GetList(mode, list, 0);
        return list;
    }
};

TEST_F(PlaySaveFileTest, HeaderBytesFollowTheFileLayout) {
    const Bytes expected = ByteBuilder()
                               .I32(0x7FD8A332)
                               .I32(0)   // mode
                               .I32(6)   // side
                               .I32(12)  // picture
                               .I32(1)   // paramEx
                               .I32(59)  // seconds
                               .I32(10)  // moves
                               .I8(200)  // seed
                               .I8(0x80) // table locked
                               .Zeros(30)
                               .Get();
    const auto bytes = Header().ToBytes();
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), expected);

    SaveHeader back;
    ASSERT_TRUE(back.FromBytes(expected.data(), expected.size()));
    EXPECT_EQ(back.ToBytes(), bytes);
    EXPECT_FALSE(back.FromBytes(expected.data(), 59)) << "59 bytes are no header";
}

TEST_F(PlaySaveFileTest, FileNamesJoinModeParamExSideAndPicture) {
    const SaveHeader h = Header();
    EXPECT_EQ(h.head.GetSaveFileName(), dir.file("Animals/0_1_6_12.sav"));
    EXPECT_EQ(h.head.GetRelativeSaveFileName(), "Animals/0_1_6_12.sav");
    SaveDataHead other = h.head;
    other.paramEx = 0;
    EXPECT_NE(other.GetSaveFileName(), h.head.GetSaveFileName()) << "paramEx makes its own file";
    for (const char* name : {"../x", "a/b", "", ".."}) {
        EXPECT_EQ(h.head.GetSaveFileName(Package(name)), "") << "package name \"" << name << "\"";
        EXPECT_EQ(h.head.GetRelativeSaveFileName(Package(name)), "") << name;
    }
}

TEST_F(PlaySaveFileTest, ASaveIsEncipheredWholeAndFoundAgainByName) {
    const SaveHeader h = Header();
    const std::string path = h.head.GetSaveFileName();
    ASSERT_TRUE(PlaySaveFile::Write(path, h, Payload(7)));

    Bytes sealed = testsupport::ReadRaw(path);
    const int plain = Help::Decrypt(sealed.data(), static_cast<int>(sealed.size()));
    ASSERT_EQ(plain, 100) << "the file is header and payload under the user-identifier key";
    const auto head = h.ToBytes();
    EXPECT_TRUE(std::equal(head.begin(), head.end(), sealed.begin()));

    SaveHeader read;
    std::vector<uint8_t> payload;
    ASSERT_TRUE(PlaySaveFile::Read(path, h.head, read, payload));
    EXPECT_EQ(read.ToBytes(), h.ToBytes());
    EXPECT_EQ(payload, Payload(7));
}

TEST_F(PlaySaveFileTest, AFileOfAnotherGameOrDamagedBytesIsNoSave) {
    const SaveHeader h = Header();
    const std::string path = h.head.GetSaveFileName();
    SaveHeader other = h;
    other.head.picture = 13;  // a copied file: its header names another picture
    ASSERT_TRUE(PlaySaveFile::Write(path, other, Payload(1)));

    SaveHeader read;
    read.seconds = -5;
    std::vector<uint8_t> payload{9};
    EXPECT_FALSE(PlaySaveFile::Read(path, h.head, read, payload));
    EXPECT_EQ(read.seconds, -5) << "nothing is taken from a refused file";
    EXPECT_EQ(payload, std::vector<uint8_t>{9});

    const struct {
        const char* what;
        Bytes bytes;
    } damaged[] = {
        {"empty", {}},
        {"not enciphered", Bytes(80, 3)},
        {"a whole frame of 59 bytes", [] {
             Bytes out;
             Bytes plain(59, 0);
             Help::Encrypt(plain.data(), 59, out);
             return out;
         }()},
    };
    for (const auto& d : damaged) {
        ASSERT_TRUE(testsupport::WriteRaw(path, d.bytes));
        EXPECT_FALSE(PlaySaveFile::Read(path, h.head, read, payload)) << d.what;
    }
    EXPECT_FALSE(PlaySaveFile::Read(dir.file("Animals/none.sav"), h.head, read, payload)) << "missing file";
}

TEST_F(PlaySaveFileTest, RegisteringMakesTheGameTheModesMostRecentAndNamesItInTheResumeRecord) {
    SaveHeader first = Header();
    first.head.picture = 3;
    const SaveHeader second = Header();
    for (const SaveHeader& h : {first, second}) {
        ASSERT_TRUE(PlaySaveFile::Write(h.head.GetSaveFileName(), h, Payload(1)));
        PlaySaveFile::Register(h, 40, CGData::Instance().GetPackage());
    }
    const std::vector<InprogressData> list = Registry(0);
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0], InprogressData(1, 6, 12, 40, "Animals"));
    EXPECT_EQ(list[1], InprogressData(1, 6, 3, 40, "Animals"));
    EXPECT_TRUE(testsupport::Exists(CGData::GetResumeFileName()));
    EXPECT_EQ(list[0].GetSaveFileName(0), second.head.GetSaveFileName()) << "the entry leads back to the file";
}

TEST_F(PlaySaveFileTest, TheWeeksDailyPuzzleIsSavedButNeverRegistered) {
    for (const char* name : {"Daily", "Daily2"}) {
        CGData::Instance().SetPackage(Package(name));
        const SaveHeader h = Header();
        ASSERT_TRUE(PlaySaveFile::Write(h.head.GetSaveFileName(), h, Payload(1)));
        Help::DelFile(CGData::GetResumeFileName());
        CGData::Instance().forceSave = true;
        PlaySaveFile::Register(h, 0, CGData::Instance().GetPackage());
        EXPECT_TRUE(testsupport::Exists(CGData::GetResumeFileName())) << name << " names its save for resuming";
        bool registered = false;
        for (const InprogressData& e : Registry(0)) registered = registered || e.name == name;
        EXPECT_EQ(registered, std::string(name) == "Daily2") << name;
    }
}

TEST_F(PlaySaveFileTest, AFailedSaveLeavesThePreviousSaveReadable) {
    const SaveHeader h = Header();
    const std::string path = h.head.GetSaveFileName();
    ASSERT_TRUE(PlaySaveFile::Write(path, h, Payload(1)));
    const Bytes before = testsupport::ReadRaw(path);
    for (long cut : {0L, 1L, static_cast<long>(before.size()) / 2}) {
        Help::SetWriteFaultHook([cut](const std::string&, size_t) { return cut; });
        EXPECT_FALSE(PlaySaveFile::Write(path, h, Payload(2)));
        Help::SetWriteFaultHook(nullptr);
        EXPECT_EQ(testsupport::ReadRaw(path), before) << "cut after " << cut << " bytes";
    }
    EXPECT_FALSE(PlaySaveFile::Write("", h, Payload(2))) << "no path, no save";
}

TEST_F(PlaySaveFileTest, AKilledSaveLeavesOneWholeSave) {
    const SaveHeader h = Header();
    const std::string path = h.head.GetSaveFileName();
    ASSERT_TRUE(PlaySaveFile::Write(path, h, Payload(0, 20000)));
    for (int round = 0; round < 4; ++round) {
        int status = 0;
        ASSERT_NO_FATAL_FAILURE(testsupport::RunAndKill(
            [&] {
                for (uint8_t n = 0;; ++n) PlaySaveFile::Write(path, h, Payload(n, 20000));
            },
            static_cast<useconds_t>(300 + round * 1500), &status));
        SaveHeader read;
        std::vector<uint8_t> payload;
        ASSERT_TRUE(PlaySaveFile::Read(path, h.head, read, payload)) << "round " << round;
        ASSERT_EQ(payload.size(), 20000u);
        EXPECT_EQ(std::count(payload.begin(), payload.end(), payload[0]), 20000) << "one save's payload, whole";
    }
}

TEST_F(PlaySaveFileTest, DeletingAtCompletionRemovesFileEntryAndResumeRecord) {
    const SaveHeader h = Header();
    ASSERT_TRUE(PlaySaveFile::Write(h.head.GetSaveFileName(), h, Payload(1)));
    CGData::Instance().forceSave = true;
    PlaySaveFile::Register(h, 10, CGData::Instance().GetPackage());
    PlaySaveFile::Delete(h, CGData::Instance().GetPackage());
    EXPECT_FALSE(testsupport::Exists(h.head.GetSaveFileName()));
    EXPECT_FALSE(testsupport::Exists(CGData::GetResumeFileName()));
    for (const InprogressData& e : Registry(0)) EXPECT_FALSE(e.SamePicture("Animals", 12));
}

}  // namespace
