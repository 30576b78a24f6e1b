/*
 * Checks that a play save is either whole or absent, and that the registry and the resume record
 * name a game only while its save stands. The first fixture calls Write, Read, Register and Delete
 * directly; the second goes through Submit, which queues the write for the save writer and runs a
 * follow-up step once the save has landed. Both share the current choice in CGData, the registry
 * and the global write-fault hook. Since the writer works in the background, files are inspected
 * after Drain or after a call that waits for the queue itself. Two tests kill a child process in
 * mid-write to see what stays on disk.
 */
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "data/GData.h"
#include "data/InprogressMgr.h"
#include "framework/files/SaveWriter.h"
#include "play/base/PlaySaveFile.h"
#include "play/base/SaveDataHead.h"
#include "tests/play/base/PlayBaseTestSupport.h"
#include "tests/support/KilledChild.h"

namespace {

using play_base_test::ByteBuilder;
using play_base_test::Bytes;
using play_base_test::Package;

class PlaySaveFileTest : public play_base_test::PlayModelTest {
protected:
    // mode 0, paramEx 1, side 6, picture 12, 59 seconds, 10 moves, seed 200,
    // table locked.
    static SaveHeader Header()
    {
        // The tests below lean on these values: they give the file name 0_1_6_12.sav and the
        // registry entry (1, 6, 12, ...).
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
    // The bytes are all alike, so a payload mixed from two saves shows up as more than one value.
    // The default 40 bytes and the 60-byte header make a plain text of 100.
    static std::vector<uint8_t> Payload(uint8_t fill, size_t n = 40) { return std::vector<uint8_t>(n, fill); }

    // Asks the shared manager, so the answer includes what it holds in memory; FileLists below
    // looks at the file instead.
    std::vector<InprogressData> Registry(int mode)
    {
        std::vector<InprogressData> list;
        CInprogressMgr::Instance()->GetList(mode, list, 0);
        return list;
    }
};

TEST_F(PlaySaveFileTest, HeaderBytesFollowTheFileLayout)
{
    // Seven 32-bit fields make 28 bytes, the seed and the flags 2 more, and 30 zeros fill the
    // header up to 60. The order here is mode, side, picture, paramEx, while the file name puts
    // paramEx second.
    const Bytes expected = ByteBuilder()
                               .I32(0x7FD8A332)
                               .I32(0)    // mode
                               .I32(6)    // side
                               .I32(12)   // picture
                               .I32(1)    // paramEx
                               .I32(59)   // seconds
                               .I32(10)   // moves
                               .I8(200)   // seed
                               .I8(0x80)  // table locked
                               .Zeros(30)
                               .Get();
    const auto bytes = Header().ToBytes();
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), expected);

    SaveHeader back;
    ASSERT_TRUE(back.FromBytes(expected.data(), expected.size()));
    // Comparing the bytes again covers every stored field at once, the zero filling included.
    EXPECT_EQ(back.ToBytes(), bytes);
    EXPECT_FALSE(back.FromBytes(expected.data(), 59)) << "59 bytes are no header";
}

TEST_F(PlaySaveFileTest, FileNamesJoinModeParamExSideAndPicture)
{
    const SaveHeader h = Header();
    // Mode 0, paramEx 1, side 6 and picture 12 give 0_1_6_12, in a folder named after the current
    // package.
    EXPECT_EQ(h.head.GetSaveFileName(), dir.file("Animals/0_1_6_12.sav"));
    EXPECT_EQ(h.head.GetRelativeSaveFileName(), "Animals/0_1_6_12.sav");
    SaveDataHead other = h.head;
    other.paramEx = 0;
    EXPECT_NE(other.GetSaveFileName(), h.head.GetSaveFileName()) << "paramEx makes its own file";
    // A package name becomes a folder name, so one that is empty, is a parent step or contains a
    // slash yields an empty path. Write and Submit refuse an empty path in turn.
    for (const char* name : {"../x", "a/b", "", ".."}) {
        EXPECT_EQ(h.head.GetSaveFileName(Package(name)), "") << "package name \"" << name << "\"";
        EXPECT_EQ(h.head.GetRelativeSaveFileName(Package(name)), "") << name;
    }
}

TEST_F(PlaySaveFileTest, ASaveIsEncipheredWholeAndFoundAgainByName)
{
    const SaveHeader h = Header();
    const std::string path = h.head.GetSaveFileName();
    ASSERT_TRUE(PlaySaveFile::Write(path, h, Payload(7)));

    Bytes sealed = testsupport::ReadRaw(path);
    // Decrypt works in place and returns the plain length: 60 bytes of header and 40 of payload.
    // The header can then be compared at the front of the same buffer.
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

TEST_F(PlaySaveFileTest, AFileOfAnotherGameOrDamagedBytesIsNoSave)
{
    const SaveHeader h = Header();
    const std::string path = h.head.GetSaveFileName();
    SaveHeader other = h;
    // The file lies under picture 12's name and deciphers properly, so only the comparison with
    // the expected head can refuse it.
    other.head.picture = 13;  // a copied file: its header names another picture
    ASSERT_TRUE(PlaySaveFile::Write(path, other, Payload(1)));

    SaveHeader read;
    // Marker values: Read may fill its outputs only when it accepts the file, so -5 and the single
    // 9 must survive the refusal.
    read.seconds = -5;
    std::vector<uint8_t> payload{9};
    EXPECT_FALSE(PlaySaveFile::Read(path, h.head, read, payload));
    EXPECT_EQ(read.seconds, -5) << "nothing is taken from a refused file";
    EXPECT_EQ(payload, std::vector<uint8_t>{9});

    // Each row fails at a different point. The last one is properly enciphered, so it gets through
    // deciphering and is refused for being one byte shorter than a header.
    const struct {
        const char* what;
        Bytes bytes;
    } damaged[] = {
        {"empty", {}},
        {"not enciphered", Bytes(80, 3)},
        {"a whole frame of 59 bytes",
         [] {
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

    // A clock or move count below 0 would be saved again and offered to the records.
    const struct {
        int32_t seconds, moves;
        bool taken;
    } clocks[] = {{-1, 5, false}, {5, -1, false}, {INT32_MIN, INT32_MIN, false}, {0, 0, true}, {7, 9, true}};
    // Write takes these values as they are; the refusal happens in Read. Zero is the lowest value
    // accepted for both fields.
    for (const auto& c : clocks) {
        SaveHeader written = h;
        written.seconds = c.seconds;
        written.moves = c.moves;
        ASSERT_TRUE(PlaySaveFile::Write(path, written, Payload(1)));
        // Starts from a fresh header, so that moves left by an earlier row cannot satisfy the
        // check below.
        read = SaveHeader();
        EXPECT_EQ(PlaySaveFile::Read(path, h.head, read, payload), c.taken)
            << c.seconds << " s, " << c.moves << " moves";
        if (c.taken) {
            EXPECT_EQ(read.moves, c.moves);
        }
    }
}

TEST_F(PlaySaveFileTest, RegisteringMakesTheGameTheModesMostRecentAndNamesItInTheResumeRecord)
{
    // The two games differ in the picture alone, 3 and then 12. The one registered last must come
    // first in the list.
    SaveHeader first = Header();
    first.head.picture = 3;
    const SaveHeader second = Header();
    for (const SaveHeader& h : {first, second}) {
        ASSERT_TRUE(PlaySaveFile::Write(h.head.GetSaveFileName(), h, Payload(1)));
        PlaySaveFile::Register(h, 40, CGData::Instance().GetPackage());
    }
    SaveWriter::Drain();  // the record and the registry are written by the save writer
    const std::vector<InprogressData> list = Registry(0);
    ASSERT_GE(list.size(), 2u);
    // The entry holds paramEx 1, side 6, picture 12, the 40 given to Register and the package. The
    // mode is not part of it, as each mode has its own list, which is why GetSaveFileName below is
    // given the mode.
    EXPECT_EQ(list[0], InprogressData(1, 6, 12, 40, "Animals"));
    EXPECT_EQ(list[1], InprogressData(1, 6, 3, 40, "Animals"));
    EXPECT_TRUE(testsupport::Exists(CGData::GetResumeFileName()));
    EXPECT_EQ(list[0].GetSaveFileName(0), second.head.GetSaveFileName()) << "the entry leads back to the file";
}

TEST_F(PlaySaveFileTest, TheWeeksDailyPuzzleIsSavedButNeverRegistered)
{
    // The exclusion goes by the whole name: Daily2 begins with Daily and is registered all the
    // same.
    for (const char* name : {"Daily", "Daily2"}) {
        CGData::Instance().SetPackage(Package(name));
        const SaveHeader h = Header();
        ASSERT_TRUE(PlaySaveFile::Write(h.head.GetSaveFileName(), h, Payload(1)));
        // Removed first, so that finding the file afterwards proves this Register call wrote it.
        Help::DelFile(CGData::GetResumeFileName());
        CGData::Instance().forceSave = true;
        PlaySaveFile::Register(h, 0, CGData::Instance().GetPackage());
        SaveWriter::Drain();
        EXPECT_TRUE(testsupport::Exists(CGData::GetResumeFileName())) << name << " names its save for resuming";
        bool registered = false;
        for (const InprogressData& e : Registry(0)) registered = registered || e.name == name;
        EXPECT_EQ(registered, std::string(name) == "Daily2") << name;
    }
}

TEST_F(PlaySaveFileTest, AFailedSaveLeavesThePreviousSaveReadable)
{
    const SaveHeader h = Header();
    const std::string path = h.head.GetSaveFileName();
    ASSERT_TRUE(PlaySaveFile::Write(path, h, Payload(1)));
    const Bytes before = testsupport::ReadRaw(path);
    // The hook returns how many bytes get written before the write fails; the cuts are nothing,
    // one byte and half a file. Each must leave the earlier file the same byte for byte.
    for (long cut : {0L, 1L, static_cast<long>(before.size()) / 2}) {
        Help::SetWriteFaultHook([cut](const std::string&, size_t) { return cut; });
        EXPECT_FALSE(PlaySaveFile::Write(path, h, Payload(2)));
        // The hook is global, so it is taken out before anything else is written.
        Help::SetWriteFaultHook(nullptr);
        EXPECT_EQ(testsupport::ReadRaw(path), before) << "cut after " << cut << " bytes";
    }
    EXPECT_FALSE(PlaySaveFile::Write("", h, Payload(2))) << "no path, no save";
}

TEST_F(PlaySaveFileTest, AKilledSaveLeavesOneWholeSave)
{
    const SaveHeader h = Header();
    const std::string path = h.head.GetSaveFileName();
    // One whole save exists before the first kill, so the Read in each round has something to find
    // even if the child finished none.
    ASSERT_TRUE(PlaySaveFile::Write(path, h, Payload(0, 20000)));
    // The child lives 300, 1800, 3300 and 4800 microseconds, so the kill meets the write at
    // different stages.
    for (int round = 0; round < 4; ++round) {
        int status = 0;
        ASSERT_NO_FATAL_FAILURE(testsupport::RunAndKill(
            [&] {
                // Runs until the kill; n wraps from 255 to 0, which does no harm as any fill value
                // will do.
                for (uint8_t n = 0;; ++n) PlaySaveFile::Write(path, h, Payload(n, 20000));
            },
            static_cast<useconds_t>(300 + round * 1500), &status));
        SaveHeader read;
        std::vector<uint8_t> payload;
        ASSERT_TRUE(PlaySaveFile::Read(path, h.head, read, payload)) << "round " << round;
        ASSERT_EQ(payload.size(), 20000u);
        // Which save survived is unknown, so the bytes are compared with the first one and not
        // with a fixed value.
        EXPECT_EQ(std::count(payload.begin(), payload.end(), payload[0]), 20000) << "one save's payload, whole";
    }
}

TEST_F(PlaySaveFileTest, DeletingAtCompletionRemovesFileEntryAndResumeRecord)
{
    const SaveHeader h = Header();
    ASSERT_TRUE(PlaySaveFile::Write(h.head.GetSaveFileName(), h, Payload(1)));
    CGData::Instance().forceSave = true;
    PlaySaveFile::Register(h, 10, CGData::Instance().GetPackage());
    // No Drain comes before this: the record and registry writes queued by Register may still be
    // waiting, and Delete has to leave none of them behind.
    PlaySaveFile::Delete(h, CGData::Instance().GetPackage());
    EXPECT_FALSE(testsupport::Exists(h.head.GetSaveFileName()));
    EXPECT_FALSE(testsupport::Exists(CGData::GetResumeFileName()));
    for (const InprogressData& e : Registry(0)) EXPECT_FALSE(e.SamePicture("Animals", 12));
}

// ---- saves through the save writer -------------------------------------------------

class QueuedSaveTest : public PlaySaveFileTest {
protected:
    // What a mode's save does: the save handed over, the common step after it.
    static bool SaveGame(const SaveHeader& h, uint8_t fill, size_t n = 40)
    {
        // The result says only that the save was handed over; a write that fails later still gives
        // true. The step holds h by reference, so the header has to outlive it.
        return PlaySaveFile::Submit(h.head.GetSaveFileName(), h, Payload(fill, n),
                                    [&h] { PlaySaveFile::Register(h, 40, CGData::Instance().GetPackage()); });
    }
    // Whether the registry file (not the list in memory) names the picture.
    static bool FileLists(int mode, int picture)
    {
        // A new manager shares nothing with the one in memory, so Remove finds the picture only if
        // the registry file lists it.
        CInprogressMgr fromFile;
        return fromFile.Remove(mode, "Animals", picture);
    }
    // Makes the writer's writes of `path` take a while, so that later calls meet them queued.
    static void SlowDown(const std::string& path)
    {
        // Returning -1 lets the write go through, so the hook only delays. It acts on this one
        // path; the resume record and the registry keep their speed.
        Help::SetWriteFaultHook([path](const std::string& target, size_t) {
            if (target == path) std::this_thread::sleep_for(std::chrono::milliseconds(60));
            return -1L;
        });
    }
};

TEST_F(QueuedSaveTest, TheFrameHandsTheSaveOverAndTheWriterLandsEveryFile)
{
    const SaveHeader h = Header();
    // Without the delay the writer could be done before Pending is read.
    SlowDown(h.head.GetSaveFileName());
    CGData::Instance().forceSave = true;
    ASSERT_TRUE(SaveGame(h, 7));
    EXPECT_GT(SaveWriter::Pending(), 0u) << "the save is still being written when the call returns";
    SaveWriter::Drain();
    EXPECT_EQ(SaveWriter::Pending(), 0u);
    SaveHeader read;
    std::vector<uint8_t> payload;
    ASSERT_TRUE(PlaySaveFile::Read(h.head.GetSaveFileName(), h.head, read, payload));
    EXPECT_EQ(payload, Payload(7));
    EXPECT_TRUE(testsupport::Exists(CGData::GetResumeFileName())) << "the resume record names the save";
    EXPECT_TRUE(FileLists(0, 12)) << "the registry file lists the game";
    // An empty path is refused at once, and the step must not run; it reports a failure if it
    // does.
    EXPECT_FALSE(PlaySaveFile::Submit("", h, Payload(1), [] { ADD_FAILURE() << "nothing to register"; }));
}

TEST_F(QueuedSaveTest, AQueuedSaveThatFailsIsNotRegisteredAndTheNextOneIs)
{
    // An older game, saved properly, gives the record and the registry known contents to compare
    // with after the failed saves.
    SaveHeader old = Header();
    old.head.picture = 3;
    CGData::Instance().forceSave = true;
    ASSERT_TRUE(SaveGame(old, 1));
    SaveWriter::Drain();
    const Bytes resume = testsupport::ReadRaw(CGData::GetResumeFileName());
    const Bytes registry = testsupport::ReadRaw(CInprogressMgr::Instance()->GetFileName(0));
    // Two empty files would compare equal and make the checks below pass for nothing.
    ASSERT_FALSE(resume.empty());
    ASSERT_FALSE(registry.empty());

    // Another game whose save meets a full disk: nothing names it.
    const SaveHeader h = Header();
    const std::string path = h.head.GetSaveFileName();
    // Set once, ahead of the loop: neither failed save may clear it, so it still holds for the
    // good save at the end.
    CGData::Instance().forceSave = true;
    for (long cut : {0L, 30L}) {
        // Only the save itself is cut short. The resume record and the registry could still be
        // written, so finding them unchanged shows that the step was skipped.
        Help::SetWriteFaultHook([path, cut](const std::string& target, size_t) { return target == path ? cut : -1L; });
        ASSERT_TRUE(SaveGame(h, 2));
        // Drain comes before the hook is removed; otherwise the queued write could run without the
        // fault.
        SaveWriter::Drain();
        Help::SetWriteFaultHook(nullptr);
        EXPECT_FALSE(testsupport::Exists(path)) << "cut after " << cut << ": the save is not there";
        EXPECT_EQ(testsupport::ReadRaw(CGData::GetResumeFileName()), resume) << "the resume record is untouched";
        EXPECT_EQ(testsupport::ReadRaw(CInprogressMgr::Instance()->GetFileName(0)), registry)
            << "the registry file is untouched";
        EXPECT_TRUE(CGData::Instance().forceSave) << "the next save writes the resume record again";
    }
    for (const InprogressData& e : Registry(0)) EXPECT_FALSE(e.SamePicture("Animals", 12)) << "no save, no entry";

    ASSERT_TRUE(SaveGame(h, 3));
    SaveWriter::Drain();
    EXPECT_TRUE(testsupport::Exists(path));
    EXPECT_NE(testsupport::ReadRaw(CGData::GetResumeFileName()), resume) << "the record now names this save";
    EXPECT_TRUE(FileLists(0, 12));
    EXPECT_TRUE(FileLists(0, 3)) << "the older game stays listed";
}

// Reads and existence tests that come while the save is still queued see it whole.
TEST_F(QueuedSaveTest, ReadsAndListsWaitForAQueuedSave)
{
    const SaveHeader h = Header();
    SlowDown(h.head.GetSaveFileName());
    ASSERT_TRUE(SaveGame(h, 4));
    std::vector<InprogressData> list;
    // The list has to wait for the writer, or it would miss a game whose file is not there yet.
    CInprogressMgr::Instance()->GetList(0, list, 30);
    ASSERT_FALSE(list.empty()) << "the in-progress list finds the save being written";
    EXPECT_EQ(list[0], InprogressData(1, 6, 12, 40, "Animals"));

    // The save with fill 4 is already on disk, so a Read that did not wait would return 4 and not
    // 5.
    ASSERT_TRUE(SaveGame(h, 5));
    SaveHeader read;
    std::vector<uint8_t> payload;
    ASSERT_TRUE(PlaySaveFile::Read(h.head.GetSaveFileName(), h.head, read, payload));
    EXPECT_EQ(payload, Payload(5)) << "a scene's load reads the latest save";
}

TEST_F(QueuedSaveTest, AFinishedGameNeverComesBackFromAQueuedSave)
{
    const SaveHeader h = Header();
    SlowDown(h.head.GetSaveFileName());
    CGData::Instance().forceSave = true;
    ASSERT_TRUE(SaveGame(h, 1));
    // Two saves are queued so that Delete has to outlast both; a write landing after the deletion
    // would bring the finished game back.
    ASSERT_TRUE(SaveGame(h, 2));
    ASSERT_GT(SaveWriter::Pending(), 0u);
    PlaySaveFile::Delete(h, CGData::Instance().GetPackage());
    EXPECT_EQ(SaveWriter::Pending(), 0u) << "completion waited for the queued saves";
    SaveWriter::Drain();
    EXPECT_FALSE(testsupport::Exists(h.head.GetSaveFileName()));
    EXPECT_FALSE(testsupport::Exists(CGData::GetResumeFileName()));
    EXPECT_FALSE(FileLists(0, 12));
}

// A child plays game after game (two saves handed over, then completion) and is
// killed at different moments: no finished game is left with a save, an entry
// or the resume record, and every save on disk is whole.
TEST_F(QueuedSaveTest, AKilledChildLeavesNoFinishedGameAndOnlyWholeSaves)
{
    // Shared memory, so the parent sees the child's count even after the kill. An ordinary
    // variable would be a separate copy in the child.
    auto* finished =
        static_cast<int*>(::mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(finished, MAP_FAILED);
    constexpr int kGames = 200;
    // Game i plays picture i + 1, so the 200 games use pictures 1 to 200 and each has its own
    // file.
    auto game = [](int i) {
        SaveHeader h = Header();
        h.head.picture = 1 + i;
        return h;
    };
    // The child lives 20, 60, 100, 140 and 180 milliseconds in turn.
    for (int round = 0; round < 5; ++round) {
        *finished = 0;
        // Files left by an earlier round would look like saves of finished games.
        for (int i = 0; i < kGames; ++i) Help::DelFile(game(i).head.GetSaveFileName());
        Help::DelFile(CGData::GetResumeFileName());
        Help::DelFile(CInprogressMgr::Instance()->GetFileName(0));
        // Threads do not carry over into a forked child, so a writer running here would be missing
        // there.
        SaveWriter::Shutdown();  // the child starts its own writer
        int status = 0;
        ASSERT_NO_FATAL_FAILURE(testsupport::RunAndKill(
            [&] {
                for (int i = 0; i < kGames; ++i) {
                    const SaveHeader h = game(i);
                    // The resume record is made from the current choice, so the choice has to name
                    // the game being saved.
                    CGData::Instance().SetLevel(h.head.picture);
                    CGData::Instance().forceSave = true;
                    SaveGame(h, 1, 20000);
                    SaveGame(h, 2, 20000);
                    // Returns once the queued saves are dealt with, and the count goes up only
                    // after that. A kill in between leaves the game counted as unfinished.
                    PlaySaveFile::Delete(h, CGData::Instance().GetPackage());
                    *finished = i + 1;
                }
                // Keeps a fast child alive until the signal, so that it cannot exit by itself and
                // fail the WIFSIGNALED check.
                for (;;) ::pause();
            },
            static_cast<useconds_t>(20000 + round * 40000), &status));
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child was killed while playing";
        const int done = *finished;
        // Loads the registry file as the child left it; the parent's own manager never saw the
        // child's games.
        CInprogressMgr fromFile;
        for (int i = 0; i < kGames; ++i) {
            const SaveHeader h = game(i);
            const std::string path = h.head.GetSaveFileName();
            // Games below done must have left nothing. The game at done may have been caught at
            // any stage, so its save may be missing, but if present it has to be whole.
            if (i < done) {
                EXPECT_FALSE(testsupport::Exists(path))
                    << "round " << round << ": finished game " << i << " has a save";
                EXPECT_FALSE(fromFile.Remove(0, "Animals", h.head.picture)) << "round " << round << ": game " << i;
                continue;
            }
            if (!testsupport::Exists(path)) continue;
            SaveHeader read;
            std::vector<uint8_t> payload;
            ASSERT_TRUE(PlaySaveFile::Read(path, h.head, read, payload)) << "round " << round << ", game " << i;
            ASSERT_EQ(payload.size(), 20000u);
            EXPECT_EQ(std::count(payload.begin(), payload.end(), payload[0]), 20000) << "one save's payload, whole";
        }
        if (testsupport::Exists(CGData::GetResumeFileName())) {
            CGData::Instance().Load();
            // With done at 5, pictures 1 to 5 are finished, so the record may name picture 6 or a
            // later one.
            EXPECT_GT(CGData::Instance().GetLevel(), done) << "round " << round << ": the resume record names a game"
                                                           << " that is not finished";
        }
    }
    ::munmap(finished, sizeof(int));
}

}  // namespace
