// The save writer: files written in the order they were handed over, a failed
// lead file skipping the files that depend on it, later reads, tests, deletions
// and direct writes of a queued file waiting for it, and the process's exit
// writing what is still queued.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/files/FileStreams.h"
#include "framework/files/Help.h"
#include "framework/files/SaveWriter.h"
#include "tests/framework/files/FilesTestSupport.h"

using namespace files_test;

namespace {

class SaveWriterTest : public FilesFixture {
protected:
    void TearDown() override
    {
        SaveWriter::Drain();
        FilesFixture::TearDown();
    }
    // Writes of `path` by the writer take a while, so that what follows meets them queued.
    static void SlowDown(const std::string& path)
    {
        Help::SetWriteFaultHook([path](const std::string& target, size_t) {
            if (target == path) std::this_thread::sleep_for(std::chrono::milliseconds(60));
            return -1L;
        });
    }
    static void Queue(const std::string& path, const std::string& content)
    {
        SaveWriter::Batch batch;
        SaveWriter::Write(path, content.data(), content.size());
    }
    static SaveWriter::File FileOf(const std::string& path, const std::string& content,
                                   std::function<void()> onFailure = nullptr)
    {
        SaveWriter::File file;
        file.path = path;
        file.bytes.assign(content.begin(), content.end());
        file.onFailure = std::move(onFailure);
        return file;
    }
};

TEST_F(SaveWriterTest, FilesLandInTheOrderTheyWereHandedOver)
{
    const std::string a = At("a.dat"), b = At("b.dat");
    std::vector<std::string> order;
    Help::SetWriteFaultHook([&order, a](const std::string& target, size_t) {
        order.push_back(target);  // the writer thread only; read after Drain
        if (target == a) std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return -1L;
    });
    Queue(a, "first");
    {
        SaveWriter::Batch batch;
        EXPECT_TRUE(SaveWriter::Collecting());
        SaveWriter::Write(b, "1", 1);
        {
            SaveWriter::Batch inner;  // joins the outer batch
            SaveWriter::Write(a, "second", 6);
        }
        SaveWriter::Write(b, "2", 1);  // replaces the batch's first content of b
        EXPECT_FALSE(testsupport::Exists(b)) << "nothing is written while the batch is open";
    }
    EXPECT_FALSE(SaveWriter::Collecting());
    SaveWriter::Drain();
    EXPECT_EQ(order, (std::vector<std::string>{a, a, b})) << "call order, one write of b";
    EXPECT_EQ(ToText(ReadRaw(a)), "second");
    EXPECT_EQ(ToText(ReadRaw(b)), "2");
    EXPECT_EQ(SaveWriter::Pending(), 0u);
}

TEST_F(SaveWriterTest, AFailedLeadSkipsItsDependentsOnly)
{
    const std::string lead = At("game.sav"), record = At("resume"), list = At("ip.0"), other = At("other");
    WriteRaw(record, "old record");
    int failures = 0;
    std::vector<std::string> failed;
    for (long cut : {0L, 3L}) {
        Help::SetWriteFaultHook([lead, cut](const std::string& target, size_t) { return target == lead ? cut : -1L; });
        {
            SaveWriter::Batch batch;
            SaveWriter::Write(other, "before", 6, [&] { failed.push_back("other"); });
            {
                SaveWriter::Batch save;
                save.Lead(FileOf(lead, "payload", [&] { failed.push_back("lead"); }));
                SaveWriter::Write(record, "new record", 10, [&] { failed.push_back("record"); });
                SaveWriter::Write(list, "list", 4);
            }
            SaveWriter::Write(other, "after", 5);  // the outer batch's own file does not depend on the lead
        }
        EXPECT_TRUE(failed.empty()) << "failure handlers run on the main thread, at the next drain";
        SaveWriter::Drain();
        failures += static_cast<int>(failed.size());
        EXPECT_EQ(failed, (std::vector<std::string>{"lead", "record"})) << "cut " << cut;
        failed.clear();
        EXPECT_FALSE(testsupport::Exists(lead)) << "cut " << cut;
        EXPECT_EQ(ToText(ReadRaw(record)), "old record") << "cut " << cut << ": the record waits for its save";
        EXPECT_FALSE(testsupport::Exists(list)) << "cut " << cut;
        EXPECT_EQ(ToText(ReadRaw(other)), "after") << "cut " << cut;
    }
    Help::SetWriteFaultHook(nullptr);
    EXPECT_EQ(failures, 4);

    // A lead that lands takes its dependents along; the folder is made first.
    SaveWriter::File save = FileOf(At("Pack/game.sav"), "payload");
    save.makeFolder = true;
    {
        SaveWriter::Batch batch;
        batch.Lead(std::move(save));
        SaveWriter::Write(record, "new record", 10);
    }
    SaveWriter::Drain();
    EXPECT_EQ(ToText(ReadRaw(At("Pack/game.sav"))), "payload");
    EXPECT_EQ(ToText(ReadRaw(record)), "new record");
    EXPECT_TRUE(failed.empty());
}

// Every way of reaching a file that is still queued waits for the writer first.
TEST_F(SaveWriterTest, LaterReadsTestsDeletionsAndWritesWaitForTheQueuedFile)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> act;
        std::function<void(const std::string& path)> check;
    };
    const Case cases[] = {
        {"exists", [](const std::string& p) { EXPECT_TRUE(Help::FileExist(p)); }, nullptr},
        {"enciphered read",
         [](const std::string& p) {
             IFStream in(p.c_str());
             EXPECT_EQ(std::string(in.GetBuf() ? in.GetBuf() : "", static_cast<size_t>(in.Size())), "queued");
         },
         nullptr},
        {"delete", [](const std::string& p) { EXPECT_EQ(Help::DelFile(p), 0); },
         [](const std::string& p) { EXPECT_FALSE(testsupport::Exists(p)) << "the queued save did not come back"; }},
        {"delete by pattern",
         [](const std::string& p) { Help::DeleteFiles(Help::GetDirFromFileName(p), "*.sav", false); },
         [](const std::string& p) { EXPECT_FALSE(testsupport::Exists(p)); }},
        {"delete the folder", [](const std::string& p) { EXPECT_EQ(Help::DeleteDir(Help::GetDirFromFileName(p)), 0); },
         [](const std::string& p) { EXPECT_FALSE(testsupport::Exists(Help::GetDirFromFileName(p))); }},
        {"direct write", [](const std::string& p) { EXPECT_TRUE(Help::WriteFileAtomically(p, "direct", 6)); },
         [](const std::string& p) { EXPECT_EQ(ToText(ReadRaw(p)), "direct") << "the newer write stays"; }},
        {"rename", [](const std::string& p) { EXPECT_TRUE(Help::RenameFile(p, p + ".moved")); },
         [](const std::string& p) {
             EXPECT_FALSE(testsupport::Exists(p));
             EXPECT_EQ(ToText(ReadRaw(p + ".moved")), "queued");
         }},
    };
    for (const Case& c : cases) {
        ::mkdir(At("Pack").c_str(), 0777);
        const std::string path = At("Pack//1_0_4_2.sav");  // waits compare normalised paths
        SlowDown(At("Pack/1_0_4_2.sav"));
        Queue(At("Pack/1_0_4_2.sav"), "queued");
        ASSERT_GT(SaveWriter::Pending(), 0u) << c.what;
        c.act(path);
        EXPECT_EQ(SaveWriter::Pending(), 0u) << c.what << " waited for the writer";
        SaveWriter::Drain();
        if (c.check) {
            SCOPED_TRACE(c.what);
            c.check(At("Pack/1_0_4_2.sav"));
        }
        Help::SetWriteFaultHook(nullptr);
        Help::DeleteDir(At("Pack"));
    }
    // A file the writer has nothing queued for does not wait.
    SlowDown(At("slow"));
    Queue(At("slow"), "x");
    EXPECT_FALSE(Help::FileExist(At("unrelated")));
    EXPECT_GT(SaveWriter::Pending(), 0u) << "an unrelated test did not wait";
}

TEST_F(SaveWriterTest, ABurstOfSavesWaitsForRoomAndKeepsTheLast)
{
    const std::string path = At("burst.dat");
    for (int i = 0; i < 40; ++i) Queue(path, "save " + std::to_string(i));
    SaveWriter::Drain();
    EXPECT_EQ(ToText(ReadRaw(path)), "save 39");
}

// The process's exit (exit(), static destruction) writes what is still queued.
TEST_F(SaveWriterTest, TheProcessExitWritesWhatIsQueued)
{
    SaveWriter::Shutdown();  // the child starts a writer of its own
    const std::string path = At("exit.dat");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SlowDown(path);
        Queue(path, "written at exit");
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(ToText(ReadRaw(path)), "written at exit") << "the exit waited for the writer";
}

}  // namespace
