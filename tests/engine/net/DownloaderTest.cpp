/*
 * Runs the downloader against a local HTTP server whose replies can be cut, delayed, stalled,
 * redirected or given wrong ranges. A test registers a body or a behaviour, creates a task and
 * then pumps frames, because reports arrive through the main-thread queue. The callbacks only
 * record what they receive, and the tests compare those records with the files on disk and the
 * requests the server saw. Partial data lives beside the target under a temporary suffix, and the
 * last argument of createDownloadFileTask decides whether it is continued or thrown away.
 */
#include "engine/net/Downloader.h"

#include "engine/core/Director.h"
#include "tests/support/FramePump.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::HttpTestServer;
using ve::Downloader;
using ve::DownloadTask;

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so comparing it with a non-empty body fails without a separate check.
std::string readFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Replaces whatever the file held. The folder must already exist, since ofstream does not create
// it.
void writeFile(const std::string& path, const std::string& body)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << body;
}

// Bytes that differ at every position, so a misplaced range shows.
std::string pattern(size_t n)
{
    std::string s(n, '\0');
    // With i * 7 alone the bytes would repeat every 256 positions; i / 251 shifts the sequence by
    // one in each further block. Byte 0 is 0, while byte 256 is (1792 + 1) & 0xFF = 1, so data
    // shifted by 256 does not match.
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return s;
}

// A port of 127.0.0.1 with nothing listening on it.
int closedPort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The braces leave sin_port zero, which makes bind pick a free port. Since listen is not
    // called and the socket is closed again, a connection to that port is refused.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // getsockname replaces the zero port in the address with the one chosen, in network byte
    // order, hence the ntohs below.
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// One progress report: now is the number of bytes added since the previous report, total the bytes
// so far including a resumed part, and expected the size of the whole file.
struct Progress {
    int64_t now, total, expected;
};

// One failure report. code is one of the Downloader::kError values; for kErrorHttpStatus, internal
// carries the HTTP status, such as 404.
struct Error {
    std::string id;
    int code, internal;
    std::string message;
};

// Owns the server, the folder and the downloader, and collects reports in three vectors. The
// records pile up over a test, so a test that runs several tasks must clear those that finished()
// looks at before it waits again.
class DownloaderTest : public ::testing::Test {
protected:
    void SetUp() override { makeDownloader(Downloader::Settings()); }

    void TearDown() override
    {
        // The vectors are declared after downloader_ and would be destroyed before it. Ending the
        // downloader here means its callbacks cannot write into vectors that are gone.
        downloader_.reset();
        pump([] { return false; }, 2);  // drop anything left in the main-thread queue
    }

    // Also replaces a downloader made earlier, as the timeout test does after SetUp. The callbacks
    // belong to the instance, so they have to be set again on each new one.
    void makeDownloader(const Downloader::Settings& settings)
    {
        downloader_ = std::make_unique<Downloader>(settings);
        downloader_->onTaskProgress = [this](const DownloadTask& t, int64_t now, int64_t total, int64_t expected) {
            // Looks at all recorded successes, not just those of this task, so a success left from
            // an earlier task makes the next task's progress fail here.
            EXPECT_TRUE(successes_.empty()) << "no progress after success, task " << t.identifier;
            progress_.push_back({now, total, expected});
        };
        downloader_->onFileTaskSuccess = [this](const DownloadTask& t) { successes_.push_back(t.identifier); };
        downloader_->onTaskError = [this](const DownloadTask& t, int code, int internal, const std::string& msg) {
            errors_.push_back({t.identifier, code, internal, msg});
        };
    }

    // Runs frames until done() or the bound is reached; returns done().
    bool pump(const std::function<bool()>& done, int frames = 2000) { return testsupport::PumpFrames(done, frames, 5); }

    // True from the first report of either kind, so with an old record still in place pump would
    // return before the new task has answered.
    bool finished() const { return successes_.size() + errors_.size() > 0; }

    std::string path(const std::string& name) const { return dir_.file(name); }

    testsupport::TempDir dir_;
    HttpTestServer server_;
    std::unique_ptr<Downloader> downloader_;
    std::vector<Progress> progress_;
    std::vector<std::string> successes_;
    std::vector<Error> errors_;
};

TEST_F(DownloaderTest, DownloadsIntoTheStoragePathWithProgress)
{
    const std::string body = pattern(300 * 1024);
    server_.addFile("/pack/a.zip", body);
    const std::string target = path("sub/dir/a.zip");  // folders are created
    // The file is registered without the query, so the server has to match on the path alone while
    // still recording the query for the check below.
    downloader_->createDownloadFileTask(server_.url("/pack/a.zip?v=3&u=x"), target, "7", false);

    ASSERT_TRUE(pump([this] { return finished(); })) << "the task reports within the bound";
    ASSERT_EQ(successes_.size(), 1u) << (errors_.empty() ? "" : errors_[0].message);
    EXPECT_EQ(successes_[0], "7") << "the identifier comes back with the report";
    EXPECT_EQ(readFile(target), body) << "the whole body lands at the storage path";
    EXPECT_FALSE(fs::exists(target + Downloader::kTempFileSuffix)) << "the temporary file was renamed";

    ASSERT_FALSE(progress_.empty()) << "at least the final progress report";
    // Two separate properties are followed: the running total may not fall, and the increments
    // must sum to 307200, the size of the body. A chunk reported twice or left out breaks the sum.
    int64_t sum = 0, last = 0;
    for (const auto& p : progress_) {
        EXPECT_GE(p.total, last) << "totals never go back";
        EXPECT_EQ(p.expected, static_cast<int64_t>(body.size())) << "Content-Length is the expected size";
        sum += p.now;
        last = p.total;
    }
    EXPECT_EQ(progress_.back().total, static_cast<int64_t>(body.size())) << "the last report has the final total";
    EXPECT_EQ(sum, static_cast<int64_t>(body.size())) << "the increments add up to the file";

    auto req = server_.lastRequest();
    EXPECT_EQ(req.path, "/pack/a.zip");
    EXPECT_EQ(req.query, "v=3&u=x") << "the query reaches the server as given";
    EXPECT_EQ(req.headers.count("range"), 0u) << "a fresh download asks for everything";
}

TEST_F(DownloaderTest, FailuresReportAnErrorAndLeaveNoFile)
{
    const std::string body = pattern(50000);
    server_.addFile("/cut.zip", body);
    HttpTestServer::Behavior cut;
    // The server stops after 20000 of the 50000 bytes, so the client holds real data when the
    // transfer fails and has something to clean up.
    cut.cutAfter = 20000;
    server_.setBehavior("/cut.zip", cut);
    HttpTestServer::Behavior failing;
    failing.status = 503;
    server_.setBehavior("/busy.zip", failing);

    struct Case {
        std::string name, url;
        int code;
        int internal;  // -1: not checked
    };
    const std::vector<Case> cases = {
        {"missing file", server_.url("/nothing.zip"), Downloader::kErrorHttpStatus, 404},
        {"server error", server_.url("/busy.zip"), Downloader::kErrorHttpStatus, 503},
        {"body cut short", server_.url("/cut.zip"), Downloader::kErrorShortBody, -1},
        {"connection refused", "http://127.0.0.1:" + std::to_string(closedPort()) + "/a.zip", Downloader::kErrorNetwork,
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the record of the previous case; otherwise finished() is true at once and the
        // old error is checked against the new case.
        errors_.clear();
        // All cases share one target, so a file left by any of them would also show up in the
        // next.
        const std::string target = path("f.zip");
        downloader_->createDownloadFileTask(c.url, target, c.name, false);
        ASSERT_TRUE(pump([this] { return finished(); }));
        ASSERT_EQ(errors_.size(), 1u) << "one error report";
        EXPECT_TRUE(successes_.empty()) << "and no success";
        EXPECT_EQ(errors_[0].id, c.name);
        EXPECT_EQ(errors_[0].code, c.code) << errors_[0].message;
        if (c.internal >= 0) {
            EXPECT_EQ(errors_[0].internal, c.internal) << "the HTTP status is the internal code";
        }
        EXPECT_FALSE(errors_[0].message.empty()) << "a readable message";
        EXPECT_FALSE(fs::exists(target)) << "no file at the storage path";
        EXPECT_FALSE(fs::exists(target + Downloader::kTempFileSuffix)) << "no partial file without resume";
    }
}

TEST_F(DownloaderTest, OnlyHttpAddressesAreAcceptedAndRefusedLater)
{
    // In turn: another network scheme, a local file, no scheme at all, an empty address, and the
    // right scheme without a host.
    for (const std::string url : {"ftp://127.0.0.1/a.zip", "file:///etc/hostname", "127.0.0.1/a.zip", "", "http://"}) {
        SCOPED_TRACE(url);
        errors_.clear();
        downloader_->createDownloadFileTask(url, path("x.zip"), "bad", false);
        EXPECT_TRUE(errors_.empty()) << "the error is not reported inside the call";
        ASSERT_TRUE(pump([this] { return finished(); }));
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_EQ(errors_[0].code, Downloader::kErrorInvalidUrl);
    }
    EXPECT_EQ(server_.requestCount(), 0) << "nothing was fetched";
    EXPECT_TRUE(successes_.empty());
}

TEST_F(DownloaderTest, ResumeAsksForTheRestAndAppendsIt)
{
    const std::string body = pattern(120000);
    server_.addFile("/r.zip", body);
    const std::string target = path("r.zip");
    // The downloader finds earlier data by name alone, so the file has to be the target path plus
    // the suffix. It holds the true first 45000 bytes; the other 75000 are still to come.
    writeFile(target + Downloader::kTempFileSuffix, body.substr(0, 45000));

    downloader_->createDownloadFileTask(server_.url("/r.zip"), target, "r", true);
    ASSERT_TRUE(pump([this] { return finished(); }));
    ASSERT_EQ(successes_.size(), 1u) << (errors_.empty() ? "" : errors_[0].message);
    EXPECT_EQ(readFile(target), body) << "partial file plus the rest make the file";
    auto req = server_.lastRequest();
    EXPECT_EQ(req.headers["range"], "bytes=45000-") << "asked from the partial size";
    ASSERT_FALSE(progress_.empty());
    EXPECT_EQ(progress_.back().total, 120000) << "totals count the resumed part";
    // The reply to the range request carries only 75000 bytes, so taking its Content-Length as the
    // expected size would give the wrong figure here.
    EXPECT_EQ(progress_.back().expected, 120000) << "expected is the whole file, from Content-Range";
}

TEST_F(DownloaderTest, ACutTransferWithResumeContinuesOnTheNextTask)
{
    const std::string body = pattern(80000);
    server_.addFile("/c.zip", body);
    HttpTestServer::Behavior cut;
    // The first task gets 30000 of 80000 bytes. That number comes back twice below: as the size of
    // the partial file and as the start of the second request's range.
    cut.cutAfter = 30000;
    server_.setBehavior("/c.zip", cut);
    const std::string target = path("c.zip");

    downloader_->createDownloadFileTask(server_.url("/c.zip"), target, "c", true);
    ASSERT_TRUE(pump([this] { return finished(); }));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0].code, Downloader::kErrorShortBody);
    EXPECT_FALSE(fs::exists(target)) << "a failed task leaves no file at the storage path";
    EXPECT_EQ(fs::file_size(target + Downloader::kTempFileSuffix), 30000u) << "the partial file is kept for resume";

    // From here the server sends the file whole, so the second task can fetch the remaining 50000
    // bytes. The error is cleared too, so that finished() waits for the new task.
    server_.clearBehavior("/c.zip");
    errors_.clear();
    downloader_->createDownloadFileTask(server_.url("/c.zip"), target, "c", true);
    ASSERT_TRUE(pump([this] { return finished(); }));
    ASSERT_EQ(successes_.size(), 1u);
    EXPECT_EQ(readFile(target), body);
    EXPECT_EQ(server_.lastRequest().headers["range"], "bytes=30000-");
}

TEST_F(DownloaderTest, ClearResumeFlagRemovesAStalePartialFileFirst)
{
    const std::string body = pattern(10000);
    server_.addFile("/s.zip", body);
    const std::string target = path("s.zip");
    const std::string tmp = target + Downloader::kTempFileSuffix;
    // These bytes do not occur at the start of the body, so keeping them or appending to them
    // would spoil the comparison of the finished file.
    writeFile(tmp, "stale bytes of another version");

    downloader_->createDownloadFileTask(server_.url("/s.zip"), target, "s", false);
    EXPECT_FALSE(fs::exists(tmp)) << "the partial file is removed when the task is created";
    ASSERT_TRUE(pump([this] { return finished(); }));
    ASSERT_EQ(successes_.size(), 1u);
    EXPECT_EQ(readFile(target), body) << "nothing of the stale file remains";
    EXPECT_EQ(server_.lastRequest().headers.count("range"), 0u) << "no range request";
}

TEST_F(DownloaderTest, UnusableRangeRepliesStartOver)
{
    const std::string body = pattern(60000);
    // The 20000 bytes make the downloader ask for bytes=20000-. They are all the same letter,
    // unlike the pattern, so any that survive show up in the result.
    const std::string stale = std::string(20000, 'x');

    // A server that answers a range request with 200 and the full body.
    server_.addFile("/ignore.zip", body);
    HttpTestServer::Behavior ignore;
    ignore.ignoreRanges = true;
    server_.setBehavior("/ignore.zip", ignore);
    // One that answers with a 206 starting elsewhere.
    server_.addFile("/wrong.zip", body);
    HttpTestServer::Behavior wrong;
    wrong.wrongRangeStart = 100;
    server_.setBehavior("/wrong.zip", wrong);
    // A partial file longer than the file: 416.
    server_.addFile("/short.zip", body.substr(0, 15000));

    struct Case {
        std::string name, path, expect;
        // How many requests the server should see: one when the first reply already holds the
        // whole file, two when that reply is unusable and the file must be asked for again.
        int requests;
    };
    // A 200 brings the full body, so the stale part is simply replaced. A 206 from byte 100 does
    // not fit onto 20000 bytes, and for a file of 15000 bytes the range begins past the end, so
    // both need a second request without a range.
    for (const Case& c : {Case{"200 to a range request", "/ignore.zip", body, 1},
                          Case{"206 at the wrong offset", "/wrong.zip", body, 2},
                          Case{"416 for a range past the end", "/short.zip", body.substr(0, 15000), 2}}) {
        SCOPED_TRACE(c.name);
        // The success has to go as well as the errors: it would end the next wait at once and trip
        // the progress check in the fixture. Clearing the server's requests keeps the count per
        // case.
        successes_.clear();
        errors_.clear();
        progress_.clear();
        server_.clearRequests();
        const std::string target = path("u.zip");
        writeFile(target + Downloader::kTempFileSuffix, stale);
        downloader_->createDownloadFileTask(server_.url(c.path), target, "u", true);
        ASSERT_TRUE(pump([this] { return finished(); }));
        ASSERT_EQ(successes_.size(), 1u) << (errors_.empty() ? "" : errors_[0].message);
        EXPECT_EQ(readFile(target), c.expect) << "the file starts from byte zero, the stale part is gone";
        auto reqs = server_.requests();
        ASSERT_EQ(static_cast<int>(reqs.size()), c.requests);
        EXPECT_EQ(reqs.front().headers["range"], "bytes=20000-");
        if (c.requests == 2) {
            EXPECT_EQ(reqs.back().headers.count("range"), 0u) << "the second request asks for everything";
        }
    }
}

TEST_F(DownloaderTest, CancelledTasksReportNothing)
{
    const std::string body = pattern(40000);
    server_.addFile("/slow.zip", body);
    HttpTestServer::Behavior slow;
    // 40000 bytes in chunks of 1000 with 50 ms each take about two seconds, so the transfers are
    // still under way when they are cancelled.
    slow.chunkDelayMs = 50;
    slow.chunkSize = 1000;
    server_.setBehavior("/slow.zip", slow);
    const std::string target = path("slow.zip");

    downloader_->createDownloadFileTask(server_.url("/slow.zip"), target, "a", false);
    downloader_->createDownloadFileTask(server_.url("/slow.zip"), path("other.zip"), "b", false);
    ASSERT_TRUE(pump([this] { return server_.requestCount() == 2; })) << "both transfers started";
    // Task a is cancelled by its identifier, and cancelAll then has to cope with a task already
    // cancelled while it also stops b.
    downloader_->cancel("a");
    downloader_->cancelAll();
    downloader_.reset();  // joins the workers
    // The condition stays false, so all five frames run and a report still waiting in the queue
    // would be delivered and recorded.
    pump([] { return false; }, 5);
    EXPECT_TRUE(successes_.empty() && errors_.empty()) << "no report after cancel";
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(target + Downloader::kTempFileSuffix)) << "the partial file of a task without resume goes";
}

TEST_F(DownloaderTest, AStalledServerTimesOut)
{
    Downloader::Settings quick;
    // One second without enough data ends the transfer, which keeps the wait well within the frame
    // bound. Settings are passed at construction, so the downloader from SetUp must be replaced.
    quick.lowSpeedSeconds = 1;
    makeDownloader(quick);
    server_.addFile("/stall.zip", "never sent");
    HttpTestServer::Behavior stall;
    stall.stall = true;
    server_.setBehavior("/stall.zip", stall);

    downloader_->createDownloadFileTask(server_.url("/stall.zip"), path("st.zip"), "st", false);
    ASSERT_TRUE(pump([this] { return finished(); }));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0].code, Downloader::kErrorTimeout) << errors_[0].message;
    EXPECT_FALSE(fs::exists(path("st.zip")));
}

}  // namespace

namespace {

// Follows two 302 replies, one to a file on the same server and one to a file: address. The second
// must end in an error, with nothing from the local disk at the storage path.
TEST_F(DownloaderTest, RedirectsAreFollowedOnlyToHttp)
{
    const std::string body = pattern(5000);
    server_.addFile("/real.zip", body);
    HttpTestServer::Behavior moved;
    moved.status = 302;
    moved.location = server_.url("/real.zip");
    server_.setBehavior("/moved.zip", moved);
    HttpTestServer::Behavior toFile;
    toFile.status = 302;
    toFile.location = "file:///etc/hostname";
    server_.setBehavior("/local.zip", toFile);

    downloader_->createDownloadFileTask(server_.url("/moved.zip"), path("m.zip"), "m", false);
    ASSERT_TRUE(pump([this] { return finished(); }));
    ASSERT_EQ(successes_.size(), 1u) << (errors_.empty() ? "" : errors_[0].message);
    EXPECT_EQ(readFile(path("m.zip")), body) << "an http redirect is followed";

    // errors_ is still empty after the first download, so with the success removed finished()
    // starts out false for the second.
    successes_.clear();
    downloader_->createDownloadFileTask(server_.url("/local.zip"), path("l.zip"), "l", false);
    ASSERT_TRUE(pump([this] { return finished(); }));
    ASSERT_EQ(errors_.size(), 1u) << "a redirect to another scheme fails";
    EXPECT_TRUE(successes_.empty());
    EXPECT_FALSE(fs::exists(path("l.zip")));
}

}  // namespace
