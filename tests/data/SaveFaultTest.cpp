// Faults while saving each private data file: a write that stops part way, a full
// disk followed by a later save, and a process killed in the middle of a save.
// The file on disk is always one whole save, never a mixture.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/CGOptions.h"
#include "data/CGStorageData.h"
#include "data/GData.h"
#include "data/InprogressMgr.h"
#include "data/PackageData.h"
#include "framework/files/SaveWriter.h"
#include "services/CMusicMgr.h"
#include "tests/data/CatalogueTestSupport.h"
#include "tests/support/KilledChild.h"

using namespace catalogue_test;

namespace {

enum class Seal { kNone, kUser, kBuiltIn };

// One private file: where it lies, how it is enciphered, and a save that writes
// the n-th content.
struct PrivateFile {
    const char* what;
    std::string path;
    Seal seal;
    std::function<void(int n)> save;
};

// True when the bytes are one whole enciphered frame: its check covers every byte.
bool DeciphersWhole(const Bytes& bytes, Seal seal)
{
    if (seal == Seal::kNone || bytes.empty()) return false;
    bool ok = false;
    if (seal == Seal::kUser) {
        Bytes copy = bytes;
        ok = Help::Decrypt(copy.data(), static_cast<int>(copy.size())) >= 0;
    } else {
        Bytes copy = bytes;
        ok = Help::Decrypt(copy.data(), static_cast<int>(copy.size()), Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN) >= 0;
    }
    return ok;
}

class DataSaveFault : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        options_.SetFileName("options.dat");
        storage_.SetFileName((X() + "save.dat").c_str());
        music_.SetFileName("musiclist.dat");
        package_.id = 1;
        package_.name = "Countryside";
        package_.count = 16;
    }

    std::vector<PrivateFile> Files()
    {
        return {
            {"options", X() + "options.dat", Seal::kNone,
             [this](int n) {
                 // The n-th content whatever came before: effects by the low bit, layout by the next.
                 if (options_.GetSoundFx() != ((n & 1) != 0)) options_.ToggleSoundFx();
                 if (options_.GetLandscapeMode() != ((n & 2) != 0)) options_.ToggleLandscapeMode();
                 options_.Save();
             }},
            {"storage file", X() + "save.dat", Seal::kNone,
             [this](int n) {
                 storage_.GameData()[5] = static_cast<uint8_t>(n);
                 storage_.SetDirty(true);
             }},
            {"in-progress registry", registry_.GetFileName(0), Seal::kUser,
             [this](int n) { registry_.Add(0, InprogressData(0, 4, 1 + n % 50, n % 100, "Countryside")); }},
            {"package list", X() + "package.cpt", Seal::kBuiltIn,
             [this](int n) {
                 PackageInfo info = package_;
                 info.version = n;
                 list_.Add(info);
                 list_.SaveToFile(X() + "package");
             }},
            {"device music list", X() + "musiclist.dat", Seal::kUser,
             [this](int n) {
                 music_.Save(1, "Song " + std::to_string(n) + CMusicMgr::kFieldSeparator + "A" +
                                    CMusicMgr::kFieldSeparator + "/m/" + std::to_string(n) + ".mp3");
             }},
            // The files of a game's save, handed to the save writer in one batch
            // as the play scenes and the background handler do; each save
            // returns once the writer wrote it, so that a fault hook meets it.
            {"storage file through the save writer", X() + "save.dat", Seal::kNone,
             [this](int n) {
                 {
                     SaveWriter::Batch batch;
                     storage_.GameData()[5] = static_cast<uint8_t>(n);
                     storage_.SetDirty(true);
                 }
                 SaveWriter::Drain();
             }},
            {"in-progress registry through the save writer", registry_.GetFileName(1), Seal::kUser,
             [this](int n) {
                 {
                     SaveWriter::Batch batch;
                     registry_.Add(1, InprogressData(0, 4, 1 + n % 50, n % 100, "Countryside"));
                 }
                 SaveWriter::Drain();
             }},
            {"resume record through the save writer", CGData::GetResumeFileName(), Seal::kUser,
             [this](int n) {
                 {
                     SaveWriter::Batch batch;
                     CGData& choice = CGData::Instance();
                     choice.SetPackage(package_);
                     choice.SetLevel(1 + (n + 3) % 16);
                     choice.forceSave = true;
                     choice.Save("Countryside/queued_" + std::to_string(n));
                 }
                 SaveWriter::Drain();
             }},
            {"resume record", CGData::GetResumeFileName(), Seal::kUser,
             [this](int n) {
                 CGData& choice = CGData::Instance();
                 choice.SetPackage(package_);
                 choice.SetLevel(1 + n % 16);
                 choice.forceSave = true;
                 choice.Save("Countryside/save_" + std::to_string(n));
             }},
        };
    }

    CGOptions options_;
    CGStorageData storage_;
    CInprogressMgr registry_;
    CPackageData list_;
    CMusicMgr music_;
    PackageInfo package_;
};

TEST_F(DataSaveFault, AWriteThatStopsPartWayLeavesThePreviousFileWhole)
{
    for (const PrivateFile& file : Files()) {
        file.save(2);
        const Bytes before = ReadRaw(file.path);
        ASSERT_FALSE(before.empty()) << file.what << ": the first save wrote the file";
        for (const long cut : {0L, 1L, static_cast<long>(before.size() / 2), static_cast<long>(before.size()) - 1}) {
            Help::SetWriteFaultHook([&](const std::string&, size_t) { return cut; });
            file.save(1);
            Help::SetWriteFaultHook(nullptr);
            EXPECT_EQ(ReadRaw(file.path), before) << file.what << ", cut after " << cut << " bytes";
            EXPECT_FALSE(Exists(file.path + ".tmp")) << file.what << ": no temporary file is left";
        }
    }
}

TEST_F(DataSaveFault, AFullDiskFailsTheSaveAndTheNextSaveWritesTheChange)
{
    for (const PrivateFile& file : Files()) {
        file.save(3);
        const Bytes before = ReadRaw(file.path);
        Help::SetWriteFaultHook([](const std::string&, size_t) { return 0L; });  // no space left
        file.save(4);
        Help::SetWriteFaultHook(nullptr);
        EXPECT_EQ(ReadRaw(file.path), before) << file.what << ": the failed save changed nothing";
        file.save(5);
        EXPECT_NE(ReadRaw(file.path), before) << file.what << ": once there is space, the next save lands";
    }
    // The dirty flags keep the failed change for the next save.
    Help::SetWriteFaultHook([](const std::string&, size_t) { return 0L; });
    storage_.GameData()[9] = 77;
    EXPECT_FALSE(storage_.SetDirty(true));
    EXPECT_TRUE(storage_.IsDirty()) << "the change waits for the next save";
    Help::SetWriteFaultHook(nullptr);
    EXPECT_TRUE(storage_.Save()) << "a later save retries without a new change";
    CGStorageData reread;
    reread.SetFileName((X() + "save.dat").c_str());
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GameData()[9], 77);

    // Through the save writer the failure comes later, and makes the record dirty again.
    Help::SetWriteFaultHook([](const std::string&, size_t) { return 0L; });
    storage_.GameData()[9] = 78;
    {
        SaveWriter::Batch batch;
        EXPECT_TRUE(storage_.SetDirty(true)) << "handed over";
        EXPECT_FALSE(storage_.IsDirty());
    }
    SaveWriter::Drain();
    Help::SetWriteFaultHook(nullptr);
    EXPECT_TRUE(storage_.IsDirty()) << "the failed write waits for the next save";
    {
        SaveWriter::Batch batch;
        storage_.Save();
    }
    SaveWriter::Drain();
    EXPECT_FALSE(storage_.IsDirty());
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GameData()[9], 78) << "the retry wrote the change";
}

// A child saves in a loop and is killed at different moments: the file always
// holds one whole save (one of the contents the child writes, or, for the lists
// whose content grows with each save, a frame whose check covers every byte).
TEST_F(DataSaveFault, AKilledSaveLeavesOneWholeSave)
{
    for (const PrivateFile& file : Files()) {
        file.save(0);
        // Each whole save the child can make, as bytes.
        std::vector<Bytes> whole;
        for (int n = 1; n <= 8; ++n) {
            file.save(n);
            whole.push_back(ReadRaw(file.path));
        }
        for (int round = 0; round < 6; ++round) {
            SaveWriter::Shutdown();  // a child starts a writer of its own
            int status = 0;
            ASSERT_NO_FATAL_FAILURE(testsupport::RunAndKill(
                [&] {
                    for (int n = 1;; n = n % 8 + 1) file.save(n);
                },
                static_cast<useconds_t>(300 + round * 1100), &status));
            const Bytes now = ReadRaw(file.path);
            bool known = DeciphersWhole(now, file.seal);
            for (const Bytes& bytes : whole) known = known || bytes == now;
            EXPECT_TRUE(known) << file.what << ", round " << round << ": " << now.size()
                               << " bytes that are no whole save";
        }
    }
}

}  // namespace
