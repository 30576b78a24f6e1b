// Faults while saving private files: a write that fails part way, a process killed
// during a save, a full disk. The previous file must stay whole every time.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "framework/files/FilePackage.h"
#include "framework/files/FileStreams.h"
#include "framework/files/Help.h"
#include "framework/files/PackageWriter.h"
#include "framework/files/SaveWriter.h"
#include "tests/framework/files/FilesTestSupport.h"
#include "tests/support/KilledChild.h"

using namespace files_test;

namespace {

// One way the game writes a file, and the reader that loads it back.
struct Writer {
    const char* what;
    // Returns nothing, so the tests judge a save by what is on disk afterwards.
    std::function<void(const std::string& path, const std::string& content)> save;
    // Gives back the content as text. A failed load has to yield something that differs from any
    // saved content, so that the comparison catches it.
    std::function<std::string(const std::string& path)> load;
};

// sizeof counts the closing NUL, so the streams are given sizeof kKey - 1, which is 8 bytes.
// Saving and loading must pass the same length.
const char kKey[] = "save key";

std::vector<Writer> Writers()
{
    return {
        {"enciphered stream",
         [](const std::string& path, const std::string& content) {
             // There is no close call: the file has to be complete once `out` is destroyed at the
             // end of the lambda, because the tests load it straight afterwards.
             OFileStream out(path.c_str(), kKey, sizeof kKey - 1);
             out.Write(content.data(), static_cast<int>(content.size()));
         },
         [](const std::string& path) {
             IFileStream in(path.c_str(), kKey, sizeof kKey - 1);
             // A std::string must not be built from a null pointer, hence the "" in its place.
             // This relies on Size() being 0 whenever GetBuf() is null.
             return std::string(in.GetBuf() ? in.GetBuf() : "", static_cast<size_t>(in.Size()));
         }},
        {"plain stream",
         [](const std::string& path, const std::string& content) {
             OFStream out(path.c_str());
             out.Write(content.data(), static_cast<int>(content.size()));
         },
         [](const std::string& path) {
             IFStream in(path.c_str());
             return std::string(in.GetBuf() ? in.GetBuf() : "", static_cast<size_t>(in.Size()));
         }},
        // The same stream handed to the save writer inside a batch; the save
        // returns once the writer wrote it, so that a fault hook meets it.
        {"enciphered stream through the save writer",
         [](const std::string& path, const std::string& content) {
             {
                 // Declared before the stream so that it is destroyed after it: the stream hands
                 // its file to the batch first, then the batch closes and queues it.
                 SaveWriter::Batch batch;
                 OFileStream out(path.c_str(), kKey, sizeof kKey - 1);
                 out.Write(content.data(), static_cast<int>(content.size()));
             }
             // Must stay outside the block above, since an open batch writes nothing. Without the
             // wait the test could remove its fault hook before the writer thread reached the
             // file.
             SaveWriter::Drain();
         },
         [](const std::string& path) {
             IFileStream in(path.c_str(), kKey, sizeof kKey - 1);
             return std::string(in.GetBuf() ? in.GetBuf() : "", static_cast<size_t>(in.Size()));
         }},
        {"resource package",
         [](const std::string& path, const std::string& content) {
             PackageWriter::WritePackage(path, {{"entry", PackageWriter::Bytes(content.begin(), content.end())}});
         },
         [](const std::string& path) {
             CFilePackage package;
             // The marker texts match no saved content, so a failed load shows up in the
             // comparison with its reason.
             if (!package.Load(path)) return std::string("<no package>");
             const auto* bytes = package.Get("entry");
             return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<no entry>");
         }},
    };
}

std::string Content(char fill, size_t size)
{
    std::string text(size, fill);
    // Every 97th character becomes a digit taken from its position: index 0 gives '0', 97 gives
    // '7' and 194 gives '4'. Lost or shifted bytes therefore change the text, which a single
    // repeated letter would hide.
    for (size_t i = 0; i < size; i += 97) text[i] = char('0' + i % 10);
    return text;
}

class SaveFault : public FilesFixture {
protected:
    static std::vector<std::string> FolderNames(const std::string& folder)
    {
        std::vector<std::string> names;
        // Lists one level, subfolders included, and keeps only the last part of each path. The
        // iterator has no fixed order, so the names are sorted before they are compared.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SaveFault, AWriteThatFailsPartWayKeepsThePreviousFileWhole)
{
    const std::string before = Content('a', 5000);
    const std::string after = Content('b', 7000);
    for (const Writer& writer : Writers()) {
        const std::string path = At("file.dat");
        writer.save(path, before);
        ASSERT_EQ(writer.load(path), before) << writer.what << ": the first save is read back";
        // The raw bytes are kept as well as the loaded text, so a change that the reader would
        // tolerate is still noticed.
        Bytes oldBytes;
        ASSERT_TRUE(ReadRaw(path, oldBytes));
        // The cuts run from nothing written to 6999, one byte short of the whole 7000-byte plain
        // file.
        for (const long cut : {0L, 1L, 8L, 4096L, 6999L}) {
            // The hook returns how many bytes get written before the failure. It refers to the
            // loop's `cut`, so it has to be removed before this round ends.
            Help::SetWriteFaultHook([&](const std::string&, size_t) { return cut; });
            writer.save(path, after);
            Help::SetWriteFaultHook(nullptr);
            Bytes nowBytes;
            ASSERT_TRUE(ReadRaw(path, nowBytes)) << writer.what << ": the file is still there";
            EXPECT_EQ(nowBytes, oldBytes)
                << writer.what << ", cut after " << cut << " bytes: the old file is untouched";
            EXPECT_EQ(writer.load(path), before) << writer.what << ": the old content still loads";
            EXPECT_FALSE(Exists(path + ".tmp")) << writer.what << ": no temporary file is left";
        }
        ::unlink(path.c_str());
    }
}

TEST_F(SaveFault, AFullDiskFailsTheSaveAndALaterSaveSucceeds)
{
    for (const Writer& writer : Writers()) {
        const std::string path = At("retry.dat");
        writer.save(path, "first");
        int attempts = 0;
        bool diskFull = true;
        Help::SetWriteFaultHook([&](const std::string& target, size_t) -> long {
            // The hook sees every atomic write, so other targets get -1, meaning no fault, and are
            // not counted.
            if (target != path) return -1;
            ++attempts;
            return diskFull ? 0 : -1;  // no space: not a byte gets written
        });
        writer.save(path, "second");
        EXPECT_EQ(writer.load(path), "first") << writer.what << ": the failed save changed nothing";
        // The hook holds a reference to the flag and needs no reinstalling. Changing it here is
        // free of races because each save returns only after its write was tried, even through the
        // writer thread.
        diskFull = false;  // space was freed
        writer.save(path, "third");
        Help::SetWriteFaultHook(nullptr);
        // One attempt for "second" and one for "third"; "first" was saved before the hook was set.
        // A failed save is thus neither repeated by itself nor a reason to skip the next one.
        EXPECT_EQ(attempts, 2) << writer.what << ": each save tries the disk";
        EXPECT_EQ(writer.load(path), "third") << writer.what << ": the later save lands whole";
        EXPECT_FALSE(Exists(path + ".tmp")) << writer.what;
        ::unlink(path.c_str());
    }
    // The hook is gone by now, so this is a real failure: the parent folder does not exist and is
    // not created.
    EXPECT_FALSE(Help::WriteFileAtomically(At("no-such-folder/x"), "x", 1)) << "an unwritable place is reported";
}

// A child saves two different contents in turn, as fast as it can, and is killed
// at different moments; the file is always one of the two, whole.
TEST_F(SaveFault, AProcessKilledDuringASaveLeavesTheOldOrTheNewFile)
{
    for (const Writer& writer : Writers()) {
        const std::string path = At("killed.dat");
        // The lengths differ as well as the letters, so a mixture of the two saves cannot equal
        // either.
        const std::string contents[2] = {Content('x', 150000), Content('y', 230000)};
        writer.save(path, contents[0]);
        for (int round = 0; round < 12; ++round) {
            // fork() copies only the calling thread, so a writer thread left running here would be
            // missing in the child.
            SaveWriter::Shutdown();  // a child starts a writer of its own
            int status = 0;
            ASSERT_NO_FATAL_FAILURE(testsupport::RunAndKill(
                [&] {
                    // Starts with contents[1], then alternates. The loop has no end, so only the
                    // kill can stop the child.
                    for (int i = 1;; ++i) writer.save(path, contents[i % 2]);
                },
                static_cast<useconds_t>(500 + round * 1700), &status));
            ASSERT_TRUE(WIFSIGNALED(status)) << "the child was killed in its save loop";
            const std::string loaded = writer.load(path);
            EXPECT_TRUE(loaded == contents[0] || loaded == contents[1])
                << writer.what << ", round " << round << ": the file is one save, whole (" << loaded.size()
                << " bytes read)";
        }
        // The next save after a kill works, whatever temporary file the kill left,
        // and the start-up sweep removes the leftovers and nothing else.
        writer.save(path, "after");
        EXPECT_EQ(writer.load(path), "after") << writer.what;
        // Done after a successful save, so that a file of the finished save would be missed below
        // if the sweep took it too.
        Help::RemoveStaleTempFiles(At(""));
        EXPECT_EQ(FolderNames(At("")), std::vector<std::string>{"killed.dat"}) << writer.what;
        ::unlink(path.c_str());
    }
}

// The child hands saves over without waiting, so the writer always has a queue;
// killed at any moment, it leaves one whole save.
TEST_F(SaveFault, AProcessKilledWithQueuedSavesLeavesTheOldOrTheNewFile)
{
    const std::string path = At("queued.dat");
    const std::string contents[2] = {Content('x', 150000), Content('y', 230000)};
    // Returns with the write still pending: `out` is destroyed first, then the batch queues its
    // file, and nothing drains it.
    auto queue = [&](int n) {
        SaveWriter::Batch batch;
        OFStream out(path.c_str());
        out.Write(contents[n].data(), static_cast<int>(contents[n].size()));
    };
    queue(0);
    // Puts one whole save on disk before the first kill; otherwise an early kill could leave no
    // file at all.
    SaveWriter::Drain();
    for (int round = 0; round < 12; ++round) {
        SaveWriter::Shutdown();
        int status = 0;
        ASSERT_NO_FATAL_FAILURE(testsupport::RunAndKill(
            [&] {
                for (int i = 1;; ++i) queue(i % 2);
            },
            static_cast<useconds_t>(500 + round * 1700), &status));
        ASSERT_TRUE(WIFSIGNALED(status));
        // The plain stream stores its content unchanged, so the raw bytes can be compared
        // directly.
        const std::string loaded = ToText(ReadRaw(path));
        EXPECT_TRUE(loaded == contents[0] || loaded == contents[1])
            << "round " << round << ": the file is one save, whole (" << loaded.size() << " bytes)";
    }
    Help::RemoveStaleTempFiles(At(""));
    EXPECT_EQ(FolderNames(At("")), std::vector<std::string>{"queued.dat"});
}

}  // namespace

TEST_F(SaveFault, TwoSavesOfOnePathAtOnceLeaveOneOfThemWhole)
{
    const std::string path = At("both.dat");
    const std::string contents[2] = {Content('a', 200000), Content('b', 120000)};
    // Each side makes 40 saves, so many of them overlap. If both used the same temporary name,
    // their bytes could mix before the file was put in place.
    std::thread other([&] {
        for (int i = 0; i < 40; ++i) Help::WriteFileAtomically(path, contents[0].data(), contents[0].size());
    });
    for (int i = 0; i < 40; ++i) Help::WriteFileAtomically(path, contents[1].data(), contents[1].size());
    // Joined before the checks, because a save still running could change the file or show its
    // temporary one in the listing.
    other.join();
    const std::string loaded = ToText(ReadRaw(path));
    EXPECT_TRUE(loaded == contents[0] || loaded == contents[1])
        << "the file is one save, whole (" << loaded.size() << " bytes)";
    EXPECT_EQ(FolderNames(At("")), std::vector<std::string>{"both.dat"}) << "no temporary file is left";
}

TEST_F(SaveFault, StartUpSweepRemovesOnlyLeftoversOfKilledSaves)
{
    ASSERT_EQ(::mkdir(At("Pack").c_str(), 0777), 0);
    ASSERT_EQ(::mkdir(At("Pack/Deep").c_str(), 0777), 0);
    // A leftover's name ends in ".tmp." and two numbers joined by a dot, as in
    // "save.dat.tmp.123.4". "Pack/x.tmp.12" has one number and "a.zip.tmp" none, so both stay.
    for (const char* name : {"save.dat.tmp.123.4", "Pack/1_0_3_2.sav.tmp.99.0", "Pack/Deep/x.tmp.1.1", "a.zip.tmp",
                             "save.dat", "notes.tmp.txt", "Pack/x.tmp.12"}) {
        Help::WriteFileAtomically(At(name), "x", 1);
    }
    // The two are save.dat.tmp.123.4 and Pack/1_0_3_2.sav.tmp.99.0. Deep/x.tmp.1.1 has the right
    // form but lies two levels down.
    EXPECT_EQ(Help::RemoveStaleTempFiles(At("")), 2);
    EXPECT_EQ(FolderNames(At("")), (std::vector<std::string>{"Pack", "a.zip.tmp", "notes.tmp.txt", "save.dat"}))
        << "a partial download (.tmp) and other names stay";
    EXPECT_EQ(FolderNames(At("Pack")), (std::vector<std::string>{"Deep", "x.tmp.12"}));
    EXPECT_EQ(FolderNames(At("Pack/Deep")), std::vector<std::string>{"x.tmp.1.1"})
        << "only direct subfolders are swept";
}

TEST_F(SaveFault, StartUpSweepRemovesTheFoldersOfKilledUnpacksWithAllTheyHold)
{
    // An archive's temporary folder beside a package folder, one in a subfolder
    // (the list's "Info/"), and a package folder whose name only looks alike.
    for (const char* folder : {"Birds", "Birds.zip.tmp.77.3", "Birds.zip.tmp.77.3/Birds", "Info",
                               "Info/info.zip.tmp.5.0", "Lookalike.tmp.1"}) {
        ASSERT_EQ(::mkdir(At(folder).c_str(), 0777), 0) << folder;
    }
    for (const char* name :
         {"Birds/save.dat", "Birds/1.jpg.cpt", "Birds.zip.tmp.77.3/Birds/2.jpg.cpt",
          "Info/info.zip.tmp.5.0/remotepackage.txt.cpt", "Info/remotepackage.txt.cpt", "Lookalike.tmp.1/1.jpg.cpt"}) {
        Help::WriteFileAtomically(At(name), "x", 1);
    }
    // Each removed folder counts once, whatever it held: Birds.zip.tmp.77.3 goes with its inner
    // folder and file, and Info/info.zip.tmp.5.0 is the second.
    EXPECT_EQ(Help::RemoveStaleTempFiles(At("")), 2);
    // Lookalike.tmp.1 ends in a single number, so it is kept under the same naming rule as for
    // files.
    EXPECT_EQ(FolderNames(At("")), (std::vector<std::string>{"Birds", "Info", "Lookalike.tmp.1"}));
    EXPECT_EQ(FolderNames(At("Birds")), (std::vector<std::string>{"1.jpg.cpt", "save.dat"})) << "installed files stay";
    EXPECT_EQ(FolderNames(At("Info")), std::vector<std::string>{"remotepackage.txt.cpt"});
}
