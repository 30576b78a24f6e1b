/*
 * Sends real downloads from a local HTTP server through the download manager and checks the files
 * and callbacks that result. Download registers a unit and returns its id; frames then have to be
 * pumped before the result is handled and reported. That gap is what lets tests set callbacks,
 * checks and the final entry after Download has returned. A finished archive is checked, unpacked
 * beside its storage path and deleted, and only then reported. Stop, ClearCallback and the
 * CDownload handle silence a download without halting its transfer. The last test calls Unpack
 * directly, with no server.
 */
#include "framework/net/DownloadMgr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/io/DiskSync.h"
#include "engine/net/Downloader.h"
#include "framework/net/Download.h"
#include "tests/support/FramePump.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZipFixture.h"

using Korvo::CDownload;
using Korvo::CDownloadMgr;
using Korvo::DownloadUnit;
using testsupport::HttpTestServer;
using testsupport::TempDir;

namespace {

// One shape serves both outcomes, so a test can wait on a single vector and then see which
// callback ran. An error of -1 marks success, and a failure has an empty path.
struct Report {
    std::string url;
    std::string path;  // success: the storage path
    int error = -1;    // error: the code
};

// The members stand in the order of the callback's arguments, total first, because they are filled
// by position.
struct Progress {
    int64_t expected, received;
};

// The server and the folder are members, so they are still there while TearDown lets late
// transfers finish.
class DownloadMgrTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Has to come before the pumping: callbacks hold references to locals of a test body that
        // has already returned, and Stop makes sure that a late transfer calls none of them.
        Mgr()->Stop();
        // Let transfers still in flight finish into this test's folder.
        Pump([] { return false; }, 20);
    }

    static CDownloadMgr* Mgr() { return CDownloadMgr::Instance(); }

    // Runs frames until done() holds or the bound is reached; returns done().
    static bool Pump(const std::function<bool()>& done, int frames = 2000)
    {
        // A condition that is never true runs the full number of frames, which is how tests give
        // an unwanted callback time to show up.
        return testsupport::PumpFrames(done, frames);
    }

    // A zip archive's bytes with the given entries.
    std::string Zip(const std::vector<testsupport::ZipEntry>& entries)
    {
        std::string bytes;
        EXPECT_TRUE(testsupport::ZipBytes(entries, &bytes));
        return bytes;
    }

    // The callback refers to the vector and does not copy it, so the vector must live until the
    // download has reported or been silenced.
    DownloadUnit::SuccessCallback OnSuccess(std::vector<Report>& out)
    {
        return [&out](const std::string& url, const std::string& path) { out.push_back({url, path, -1}); };
    }
    DownloadUnit::ErrorCallback OnError(std::vector<Report>& out)
    {
        // The code is stored as given, so a test can tell a failed transfer from a bad archive.
        return [&out](const std::string& url, DownloadUnit::ErrorCode code) { out.push_back({url, "", code}); };
    }

    HttpTestServer m_server;
    TempDir m_dir;
};

TEST_F(DownloadMgrTest, SuccessUnpacksIntoTheFolderDeletesTheArchiveAndReportsProgressFirst)
{
    // Bytes that do not compress, so the archive spans many chunks of the body.
    std::string big(64 * 1024, '\0');
    // A fixed seed gives the same bytes, and so the same archive, on each run.
    uint32_t seed = 12345;
    for (char& byte : big) {
        seed = seed * 1103515245u + 12345u;
        // Takes the top byte, because the low bits of this kind of generator repeat after a short
        // period and would compress.
        byte = char(seed >> 24);
    }
    // The entry for the folder itself is needed: an archive that has files in a folder but no
    // entry for it is refused, as a later test shows.
    const std::string zip = Zip({{"pics/", ""}, {"pics/1.jpg", big}, {"list.txt", "list"}});
    m_server.addFile("/pkg.zip", zip);
    HttpTestServer::Behavior slow;
    slow.chunkDelayMs = 25;  // about 0.4 s in all: longer than the report interval
    // The 65536 bytes of picture data alone fill 16 chunks, and 16 waits of 25 ms make the 0.4 s.
    slow.chunkSize = 4096;
    m_server.setBehavior("/pkg.zip", slow);

    std::vector<Report> reports;
    std::vector<Progress> progress;
    std::string order;
    const std::string target = m_dir.file("pkg.zip");
    const unsigned id = Mgr()->Download(
        m_server.url("/pkg.zip"), target,
        [&](const std::string& url, const std::string& path) {
            order += 'S';
            // Checked inside the callback because only here can the order be seen; once Pump has
            // returned, the files would look the same whichever came first.
            EXPECT_FALSE(m_dir.exists("pkg.zip")) << "the archive is deleted before success is reported";
            EXPECT_EQ(m_dir.read("pics/1.jpg"), big) << "and its entries are unpacked beside it";
            reports.push_back({url, path, -1});
        },
        OnError(reports),
        [&](const std::string&, int64_t expected, int64_t received) {
            order += 'P';
            progress.push_back({expected, received});
        });
    EXPECT_NE(id, 0u) << "ids are never 0";
    EXPECT_EQ(Mgr()->GetId(m_server.url("/pkg.zip")), id) << "a running download is found by its URL";
    ASSERT_NE(Mgr()->GetDownloadUnit(id), nullptr);
    EXPECT_EQ(Mgr()->GetDownloadUnit(id)->GetStoragePath(), target);

    ASSERT_TRUE(Pump([&] { return !reports.empty(); })) << "the download reports within the bound";
    // An ASSERT, because the lines below read the first element.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].error, -1) << "success, not an error";
    EXPECT_EQ(reports[0].url, m_server.url("/pkg.zip"));
    EXPECT_EQ(reports[0].path, target);
    EXPECT_EQ(m_dir.read("list.txt"), "list");
    EXPECT_EQ(Mgr()->GetId(m_server.url("/pkg.zip")), 0u) << "a finished unit leaves the lists";
    EXPECT_EQ(Mgr()->GetDownloadUnit(id), nullptr);

    ASSERT_GE(progress.size(), 2u) << "a slow body gives several progress reports";
    EXPECT_EQ(order.back(), 'S') << "success comes after every progress report";
    int64_t last = 0;
    for (const Progress& p : progress) {
        EXPECT_EQ(p.expected, int64_t(zip.size())) << "the first number is the total expected";
        // Equal values are allowed, so a repeated report passes but a count that goes back fails.
        EXPECT_GE(p.received, last) << "the second is the total received, which only grows";
        last = p.received;
    }
    // Holds even when the final bytes arrive within the report interval: the end is reported and
    // not left out.
    EXPECT_EQ(last, int64_t(zip.size())) << "the last report has everything received";

    // An id that has already succeeded takes no callbacks.
    Mgr()->SetErrorCallback(id, OnError(reports));
    EXPECT_EQ(Mgr()->GetDownloadUnit(id), nullptr);
}

TEST_F(DownloadMgrTest, FailuresAreErrorsAndLeaveNothingBehind)
{
    const std::string zip = Zip({{"inside.txt", "x"}});
    // The padding makes the body longer than the cut. The archive alone is far below 1000 bytes
    // and would arrive whole.
    m_server.addFile("/cut.zip", zip + std::string(20000, 'z'));
    HttpTestServer::Behavior cut;
    cut.cutAfter = 1000;
    m_server.setBehavior("/cut.zip", cut);
    // The server delivers this page in full, so the transfer succeeds and the failure only comes
    // when the file is read as an archive. That is why its code differs from the other two.
    m_server.addFile("/page.zip", "<html>not an archive</html>");

    struct Case {
        const char* name;
        std::string path;
        int code;
    };
    const std::vector<Case> cases = {
        {"missing file", "/none.zip", DownloadUnit::kErrorTransfer},
        {"body cut short", "/cut.zip", DownloadUnit::kErrorTransfer},
        {"not an archive", "/page.zip", DownloadUnit::kErrorArchive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Report> reports;
        // Each case uses the same storage path, so a file left by one would be in the way of the
        // next.
        const std::string target = m_dir.file("f.zip");
        Mgr()->Download(m_server.url(c.path), target, OnSuccess(reports), OnError(reports), nullptr);
        ASSERT_TRUE(Pump([&] { return !reports.empty(); }));
        ASSERT_EQ(reports.size(), 1u) << "exactly one report";
        EXPECT_EQ(reports[0].error, c.code) << "reported as an error, not as success";
        EXPECT_EQ(reports[0].url, m_server.url(c.path));
        EXPECT_FALSE(m_dir.exists("f.zip")) << "no file at the storage path";
        // The partial file goes because resume was not asked for; with the flag set it stays, as
        // the resume test shows.
        EXPECT_FALSE(m_dir.exists(std::string("f.zip") + ve::Downloader::kTempFileSuffix)) << "no partial file";
        EXPECT_FALSE(m_dir.exists("inside.txt")) << "nothing unpacked";
        EXPECT_EQ(Mgr()->GetId(m_server.url(c.path)), 0u) << "the unit has left the lists";
    }
}

TEST_F(DownloadMgrTest, TwoRequestsForOneUrlBothRunAndCallbacksReattachToTheFirst)
{
    m_server.addFile("/same.zip", Zip({{"a.txt", "a"}}));
    const std::string url = m_server.url("/same.zip");
    std::vector<Report> first, second, attached;
    // Each request gets a folder of its own, so the two transfers of one URL share neither the
    // archive, nor the partial file, nor the unpacked entries.
    const unsigned one = Mgr()->Download(url, m_dir.file("one/same.zip"), OnSuccess(first), OnError(first), nullptr);
    const unsigned two = Mgr()->Download(url, m_dir.file("two/same.zip"), OnSuccess(second), OnError(second), nullptr);
    EXPECT_EQ(two, one + 1) << "every new unit takes the next id";
    EXPECT_EQ(Mgr()->GetId(url), one) << "the download started first is found";
    EXPECT_EQ(Mgr()->GetId(url + "?x"), 0u) << "URLs are compared exactly";

    // A rebuilt screen takes the running download over.
    Mgr()->SetSuccessCallback(Mgr()->GetId(url), OnSuccess(attached));
    // Waits for both: they are separate transfers, and either may end first.
    ASSERT_TRUE(Pump([&] { return !attached.empty() && !second.empty(); }));
    // Only the success callback was replaced. The error callback still writes to this vector, so
    // its being empty also shows that no error was reported.
    EXPECT_TRUE(first.empty()) << "the replaced callback is not called";
    ASSERT_EQ(attached.size(), 1u);
    EXPECT_EQ(attached[0].path, m_dir.file("one/same.zip"));
    EXPECT_EQ(second.size(), 1u) << "the second request ran too";
    EXPECT_EQ(m_dir.read("one/a.txt"), "a");
    EXPECT_EQ(m_dir.read("two/a.txt"), "a");

    // A screen rebuilt after the download ended attaches to nothing.
    Mgr()->SetErrorCallback(one, OnError(first));
    // An empty report is enough here, since the test only asks whether anything was called.
    Mgr()->SetProgressCallback(one, [&](const std::string&, int64_t, int64_t) { first.push_back({}); });
    Pump([] { return false; }, 5);
    EXPECT_TRUE(first.empty()) << "callbacks set for a finished id are never called";
    EXPECT_EQ(Mgr()->GetDownloadUnit(one), nullptr);
}

TEST_F(DownloadMgrTest, TheCallersResumeFlagReachesTheTransfer)
{
    std::string big(200 * 1024, '\0');
    // Multiplying by a large odd number scatters the bytes, so they compress badly and the archive
    // stays well above the cut.
    for (size_t i = 0; i < big.size(); ++i) big[i] = char((i * 2654435761u) >> 13);
    const std::string zip = Zip({{"resumed.bin", big}});
    // A smaller archive would arrive whole, and the first attempt would succeed with nothing to
    // resume.
    ASSERT_GT(zip.size(), 4000u) << "the archive must be larger than the cut";
    m_server.addFile("/r.zip", zip);
    HttpTestServer::Behavior cut;
    cut.cutAfter = 3000;
    m_server.setBehavior("/r.zip", cut);
    const std::string target = m_dir.file("r.zip");
    const std::string partial = target + ve::Downloader::kTempFileSuffix;

    std::vector<Report> reports;
    // The last argument is the resume flag, which the other tests leave at its default.
    Mgr()->Download(m_server.url("/r.zip"), target, OnSuccess(reports), OnError(reports), nullptr, true);
    ASSERT_TRUE(Pump([&] { return !reports.empty(); }));
    EXPECT_EQ(reports[0].error, DownloadUnit::kErrorTransfer);
    ASSERT_TRUE(m_dir.exists("r.zip" + std::string(ve::Downloader::kTempFileSuffix)))
        << "with resume set the partial file stays for the next attempt";
    // Exactly the bytes sent before the cut. The next request starts from this size, so a wrong
    // length would spoil the joined archive.
    EXPECT_EQ(std::filesystem::file_size(partial), 3000u);

    // Lifts the cut, so that the second attempt can finish.
    m_server.clearBehavior("/r.zip");
    // Empties the request log, so the request read below can only be from the second attempt.
    m_server.clearRequests();
    reports.clear();
    Mgr()->Download(m_server.url("/r.zip"), target, OnSuccess(reports), OnError(reports), nullptr, true);
    ASSERT_TRUE(Pump([&] { return !reports.empty(); }));
    EXPECT_EQ(reports[0].error, -1) << "the resumed transfer completes the archive";
    // Byte positions count from 0, so with 3000 bytes on disk (0 to 2999) the first one missing is
    // number 3000.
    EXPECT_EQ(m_server.lastRequest().headers["range"], "bytes=3000-") << "only the rest is asked for";
    EXPECT_EQ(m_dir.read("resumed.bin"), big) << "the two parts join into the whole archive";
}

TEST_F(DownloadMgrTest, ForgottenDownloadsStillUnpackButCallNothing)
{
    m_server.addFile("/a.zip", Zip({{"from-a.txt", "a"}}));
    m_server.addFile("/b.zip", Zip({{"from-b.txt", "b"}}));
    m_server.addFile("/c.zip", Zip({{"from-c.txt", "c"}}));
    m_server.addFile("/d.zip", Zip({{"from-d.txt", "d"}}));
    std::vector<Report> calls, cleared, kept;

    // The constructor starts the download at once. The handle owns the registration and its
    // callbacks but not the transfer, which goes on when the handle is used again or destroyed.
    auto handle = std::make_unique<CDownload>(m_server.url("/a.zip"), m_dir.file("a.zip"), OnSuccess(calls),
                                              OnError(calls), nullptr);
    const unsigned first = handle->GetId();
    // Re-using the handle drops the first registration.
    handle->Download(m_server.url("/b.zip"), m_dir.file("b.zip"), OnSuccess(calls), OnError(calls), nullptr);
    EXPECT_EQ(Mgr()->GetDownloadUnit(first), nullptr) << "the handle's earlier download is forgotten";
    EXPECT_NE(Mgr()->GetDownloadUnit(handle->GetId()), nullptr);
    // Destroying the handle forgets b.zip, just as using it again forgot a.zip. Both transfers are
    // still under way.
    handle.reset();  // the owner goes

    const unsigned c =
        Mgr()->Download(m_server.url("/c.zip"), m_dir.file("c.zip"), OnSuccess(cleared), OnError(cleared), nullptr);
    // Silences the download by its id, without a handle.
    Mgr()->ClearCallback(c);
    // Started last and with its callbacks kept, so its report serves as the signal to wait for.
    const unsigned d =
        Mgr()->Download(m_server.url("/d.zip"), m_dir.file("d.zip"), OnSuccess(kept), OnError(kept), nullptr);
    ASSERT_TRUE(Pump([&] { return !kept.empty(); }));
    // The silenced downloads have no callback to wait for, so the unpacked files are watched
    // instead. The result is not used here, because the checks below name whichever file is
    // absent.
    Pump([&] { return m_dir.exists("from-a.txt") && m_dir.exists("from-b.txt") && m_dir.exists("from-c.txt"); }, 500);
    // Ids follow on even though other units were dropped before; dropping a unit does not give its
    // number back.
    EXPECT_EQ(d, c + 1);
    EXPECT_TRUE(calls.empty()) << "no callback of a removed download";
    EXPECT_TRUE(cleared.empty()) << "no callback after ClearCallback";
    EXPECT_EQ(kept.size(), 1u);
    for (const char* name : {"a", "b", "c", "d"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(m_dir.exists(std::string("from-") + name + ".txt")) << "every finished archive is unpacked";
        EXPECT_FALSE(m_dir.exists(std::string(name) + ".zip")) << "and deleted";
    }

    // After Stop, a finished transfer unpacks and calls nothing.
    std::vector<Report> stopped;
    m_server.addFile("/e.zip", Zip({{"from-e.txt", "e"}}));
    Mgr()->Download(m_server.url("/e.zip"), m_dir.file("e.zip"), OnSuccess(stopped), OnError(stopped), nullptr);
    // Called before any frame has run, so the transfer is sure to end after its unit has been
    // forgotten.
    Mgr()->Stop();
    // Both lists are emptied, the running units as well as those still waiting for a turn.
    EXPECT_EQ(Mgr()->GetRunningCount() + Mgr()->GetWaitingCount(), 0u);
    ASSERT_TRUE(Pump([&] { return m_dir.exists("from-e.txt"); }));
    // Unpacking comes before deletion, so the archive may still be there when its entry appears;
    // this needs a wait of its own.
    Pump([&] { return !m_dir.exists("e.zip"); }, 100);
    EXPECT_FALSE(m_dir.exists("e.zip"));
    EXPECT_TRUE(stopped.empty());
}

TEST(DownloadUnit, IdsCountUpAndSkipZero)
{
    // Draws from the same counter that units use, which is why x below gets b + 1.
    const unsigned a = DownloadUnit::CreateId();
    const unsigned b = DownloadUnit::CreateId();
    EXPECT_EQ(b, a + 1);
    EXPECT_NE(a, 0u);
    DownloadUnit x("u", "p", nullptr, nullptr, nullptr, false);
    DownloadUnit y("u", "p", nullptr, nullptr, nullptr, true);
    DownloadUnit z("u", "q", nullptr, nullptr, nullptr, false);
    EXPECT_EQ(x.GetId(), b + 1);
    // The two differ in id and in the resume flag, and neither counts. Equality means the same URL
    // and the same target, not the same download.
    EXPECT_TRUE(x == y) << "units are equal by URL and storage path";
    EXPECT_FALSE(x == z);
    // Empty callbacks are skipped.
    x.OnError(DownloadUnit::kErrorTransfer);
    x.OnProgress(1, 1);
    x.OnSuccess();
}

}  // namespace

namespace {

TEST_F(DownloadMgrTest, AnArchiveTheCheckRefusesIsDeletedWithoutUnpackingAndReportedAsAnArchiveError)
{
    m_server.addFile("/ok.zip", Zip({{"ok.txt", "a"}}));
    m_server.addFile("/bad.zip", Zip({{"bad.txt", "b"}}));
    m_server.addFile("/quiet.zip", Zip({{"quiet.txt", "c"}}));
    std::vector<Report> ok, bad, quiet;
    std::vector<std::string> looked;
    // The check is given the archive's path and decides by the answer: false refuses the archive
    // before any entry is written. The path is noted first, so refused archives are counted as
    // well.
    auto check = [&looked](const std::string& path) {
        looked.push_back(path);
        return path.find("bad") == std::string::npos && path.find("quiet") == std::string::npos;
    };
    const unsigned a =
        Mgr()->Download(m_server.url("/ok.zip"), m_dir.file("ok.zip"), OnSuccess(ok), OnError(ok), nullptr);
    const unsigned b =
        Mgr()->Download(m_server.url("/bad.zip"), m_dir.file("bad.zip"), OnSuccess(bad), OnError(bad), nullptr);
    const unsigned c =
        Mgr()->Download(m_server.url("/quiet.zip"), m_dir.file("quiet.zip"), OnSuccess(quiet), OnError(quiet), nullptr);
    // Set after the downloads were started, which is early enough because no frame has run in
    // between.
    for (unsigned id : {a, b, c}) Mgr()->SetArchiveCheck(id, check);
    Mgr()->ClearCallback(c);  // nobody listens any more; the check still guards what is written
    // The silenced download reports nothing, so the third entry in looked is the only sign that
    // its turn has come.
    ASSERT_TRUE(Pump([&] { return !ok.empty() && !bad.empty() && looked.size() == 3; }));

    ASSERT_EQ(ok.size(), 1u);
    EXPECT_EQ(ok[0].error, -1);
    EXPECT_TRUE(m_dir.exists("ok.txt"));
    ASSERT_EQ(bad.size(), 1u);
    // The same code as for a file that is not an archive, so a caller cannot tell a refusal from
    // damage by the code.
    EXPECT_EQ(bad[0].error, DownloadUnit::kErrorArchive);
    EXPECT_TRUE(quiet.empty());
    // The accepted archive is in the list as well: it is deleted after unpacking, the refused ones
    // without it.
    for (const char* name : {"bad.txt", "quiet.txt", "bad.zip", "quiet.zip", "ok.zip"}) {
        EXPECT_FALSE(m_dir.exists(name)) << name;
    }
}

}  // namespace

namespace {

// The names in the folder and below it ("pics/1.jpg"), with their contents; a
// folder is listed with a trailing "/".
std::map<std::string, std::string> Tree(const TempDir& dir)
{
    std::map<std::string, std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
        // Relative names with "/" on every platform, so the keys can be compared with entry names
        // in a zip.
        const std::string name = entry.path().lexically_relative(dir.path()).generic_string();
        // The trailing slash keeps a folder apart from an empty file of the same name, since both
        // have empty contents.
        tree[entry.is_directory() ? name + "/" : name] = entry.is_directory() ? "" : dir.read(name);
    }
    return tree;
}

// Asks the engine's own test for temporary names, so a leftover is recognised at any depth without
// knowing the name it was given.
bool HasTempLeftover(const TempDir& dir)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
        if (ve::isUniqueTempName(entry.path().filename().string())) return true;
    }
    return false;
}

TEST_F(DownloadMgrTest, AnInstallMovesTheArchivesFilesInAndKeepsEveryOtherFile)
{
    // The folder already exists, so the install has to merge into it and must not replace it
    // whole.
    ASSERT_TRUE(std::filesystem::create_directory(m_dir.file("pics")));
    // Only pics/1.jpg is in the archive too. Each old file holds its own name, so the final
    // listing shows which were replaced.
    for (const char* name : {"pics/1.jpg", "pics/save.dat", "pics/0_0_3_1.sav", "other.txt"})
        ASSERT_TRUE(m_dir.write(name, std::string("old ") + name));
    m_server.addFile("/pics.zip", Zip({{"pics/", ""},
                                       {"pics/1.jpg", "new 1"},
                                       {"pics/2.jpg", "new 2"},
                                       {"pics/deep/", ""},
                                       {"pics/deep/3.jpg", "new 3"}}));
    std::vector<Report> reports;
    std::map<std::string, std::string> atSuccess;
    const unsigned id = Mgr()->Download(
        m_server.url("/pics.zip"), m_dir.file("pics.zip"),
        [&](const std::string& url, const std::string& path) {
            // The listing is taken inside the callback, so it shows what a caller finds at the
            // moment success is reported.
            atSuccess = Tree(m_dir);
            reports.push_back({url, path, -1});
        },
        OnError(reports), nullptr);
    // This file is moved into place after the others, so its presence can serve as the sign of a
    // complete install. It comes first by name, so leaving it to the end takes a deliberate step.
    Mgr()->SetFinalEntry(id, "pics/1.jpg");
    ASSERT_EQ(Mgr()->GetDownloadUnit(id)->GetFinalEntry(), "pics/1.jpg");
    ASSERT_TRUE(Pump([&] { return !reports.empty(); }));
    ASSERT_EQ(reports[0].error, -1);
    const std::map<std::string, std::string> expected = {
        {"other.txt", "old other.txt"},
        {"pics/", ""},
        {"pics/0_0_3_1.sav", "old pics/0_0_3_1.sav"},
        {"pics/1.jpg", "new 1"},
        {"pics/2.jpg", "new 2"},
        {"pics/deep/", ""},
        {"pics/deep/3.jpg", "new 3"},
        {"pics/save.dat", "old pics/save.dat"},
    };
    // Comparing the whole map catches additions as well as losses: a leftover temporary folder
    // would fail it just as a missing file would.
    EXPECT_EQ(atSuccess, expected)
        << "before success: the archive's files replace theirs, every other file stays, and neither the archive "
           "nor the temporary folder is left";
}

TEST_F(DownloadMgrTest, AnArchiveThatDoesNotUnpackWholeChangesNothingInTheFolder)
{
    std::vector<testsupport::ZipEntry> many = {{"pics/", ""}};
    // With the folder entry this makes 1025 entries, and the archive is refused for their number
    // although each name is acceptable.
    for (int n = 1; n <= 1024; ++n) many.push_back({"pics/" + std::to_string(n) + ".jpg", "x"});
    // In the third case the bad name comes after a good new pics/1.jpg, so an unpacker that wrote
    // entries straight into place would already have replaced the old file. The empty list in the
    // last case has no entries to pack; it tells the loop to build a damaged archive.
    const struct {
        const char* what;
        std::vector<testsupport::ZipEntry> entries;
    } cases[] = {
        {"more entries than a package can use", many},
        // Its folder is there from the earlier install, but not in the archive.
        {"no folder entry", {{"pics/1.jpg", "new"}, {"pics/2.jpg", "new"}}},
        {"an unsafe name after good entries", {{"pics/", ""}, {"pics/1.jpg", "new"}, {"../out.txt", "evil"}}},
        {"a damaged archive", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so files from one cannot hide a change made by another.
        TempDir dir;
        ASSERT_TRUE(std::filesystem::create_directory(dir.file("pics")));
        ASSERT_TRUE(dir.write("pics/1.jpg", "old"));
        ASSERT_TRUE(dir.write("pics/save.dat", "records"));
        const std::map<std::string, std::string> before = Tree(dir);
        std::string body =
            c.entries.empty() ? Zip({{"pics/", ""}, {"pics/1.jpg", std::string(5000, 'n')}}) : Zip(c.entries);
        // A zip keeps its directory at the end, so cutting off the second half takes away the part
        // that lists the entries.
        if (c.entries.empty()) body.resize(body.size() / 2);
        // The difference of the addresses is the index of the case, 0 to 3, which gives each case
        // its own URL. It works because c is a reference into the array; a copy would have an
        // unrelated address.
        const std::string path = std::string("/bad") + std::to_string(&c - cases) + ".zip";
        m_server.addFile(path, body);
        std::vector<Report> reports;
        Mgr()->Download(m_server.url(path), dir.file("pics.zip"), OnSuccess(reports), OnError(reports), nullptr);
        ASSERT_TRUE(Pump([&] { return !reports.empty(); }));
        EXPECT_EQ(reports[0].error, DownloadUnit::kErrorArchive);
        // Names and contents both have to match, so an old file overwritten with new data fails as
        // surely as an extra one.
        EXPECT_EQ(Tree(dir), before) << "the folder is as it was: no entry, no archive, no temporary folder";
    }
}

TEST(DownloadMgrUnpack, TheFinalEntryComesAfterEveryOtherFile)
{
    // A file that cannot be moved in (its place is a folder) stops the install:
    // the final entry, though first in name order, is not in place then.
    TempDir dir;
    // Makes a folder that has the name of a file in the archive, so moving pics/2.jpg into place
    // must fail.
    ASSERT_TRUE(std::filesystem::create_directories(dir.file("pics/2.jpg")));
    ASSERT_TRUE(testsupport::WriteZip(dir.file("p.zip"),
                                      {{"pics/", ""}, {"pics/1.jpg", "1"}, {"pics/2.jpg", "2"}, {"pics/3.jpg", "3"}}));
    // The final entry is held back, so the move that fails comes before its turn and pics/1.jpg
    // never arrives.
    EXPECT_FALSE(CDownloadMgr::Unpack(dir.file("p.zip"), "pics/1.jpg"));
    EXPECT_FALSE(dir.exists("pics/1.jpg")) << "the final entry waits for the others";
    // The temporary folder is removed when the install fails as well.
    EXPECT_FALSE(HasTempLeftover(dir));

    ASSERT_TRUE(testsupport::WriteZip(dir.file("p.zip"),
                                      {{"pics/", ""}, {"pics/1.jpg", "1"}, {"pics/2.jpg", "2"}, {"pics/3.jpg", "3"}}));
    EXPECT_FALSE(CDownloadMgr::Unpack(dir.file("p.zip"), ""));
    // By name the order is 1, 2, 3: the first file is moved, the second fails and the third is not
    // tried. Files already moved stay there, so a failure at this stage leaves a partial install,
    // and naming a final entry is how a caller can detect it.
    EXPECT_EQ(dir.read("pics/1.jpg"), "1") << "without one, files move in name order";
    EXPECT_FALSE(dir.exists("pics/3.jpg"));

    // Clears the obstacle so that the same move can succeed. The pics/1.jpg from the call before
    // is still there, so this install also replaces an existing file.
    std::filesystem::remove(dir.file("pics/2.jpg"));
    ASSERT_TRUE(testsupport::WriteZip(dir.file("p.zip"), {{"pics/", ""}, {"pics/1.jpg", "1"}, {"pics/2.jpg", "2"}}));
    EXPECT_TRUE(CDownloadMgr::Unpack(dir.file("p.zip"), "pics/1.jpg"));
    EXPECT_EQ(dir.read("pics/1.jpg"), "1");
    EXPECT_EQ(dir.read("pics/2.jpg"), "2");
    EXPECT_FALSE(dir.exists("p.zip")) << "the archive goes once its entries are unpacked";
    EXPECT_FALSE(HasTempLeftover(dir));
}

}  // namespace
