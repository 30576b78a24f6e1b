// Downloads from a hostile or broken server (a loopback one): hostile archive
// names, a bomb, a stalled reply, a body cut short of its announced length, and a
// full reply to a range request. Each ends in one report, nothing is written
// outside the package's folder, and no cut archive is unpacked.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/net/Downloader.h"
#include "framework/net/DownloadMgr.h"
#include "framework/net/Unzip.h"
#include "tests/support/FramePump.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZipFixture.h"

using Korvo::CDownloadMgr;
using Korvo::DownloadUnit;
using testsupport::HttpTestServer;
using testsupport::TempDir;

namespace {

// Fixture that sends real downloads through the CDownloadMgr singleton to a loopback server, with
// pkg/ as the one folder a download may write to. GoogleTest builds a new fixture object for each
// test, so server and folder start fresh, but the manager and the unzip limit belong to the
// process and TearDown has to reset them.
class HostileServer : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directory(m_dir.file("pkg")); }
    void TearDown() override
    {
        // Stop comes first, then twenty frames run on a condition that is never met, so leftover
        // work can finish while the server and folder still exist. A limit of 0 brings back the
        // default.
        CDownloadMgr::Instance()->Stop();
        Pump([] { return false; }, 20);
        Korvo::CUnzip::SetMaxTotalBytesForTests(0);
    }

    static bool Pump(const std::function<bool()>& done, int frames = 3000)
    {
        return testsupport::PumpFrames(done, frames);
    }

    std::string Zip(const std::vector<testsupport::ZipEntry>& entries)
    {
        std::string bytes;
        EXPECT_TRUE(testsupport::ZipBytes(entries, &bytes));
        return bytes;
    }

    // Downloads path into pkg/ and returns the one report: -1 for success, else the error code.
    int Fetch(const std::string& path, bool resume = false)
    {
        // Both callbacks hold this local by reference, so neither may run after Fetch returns.
        std::vector<int> reports;
        CDownloadMgr::Instance()->Download(
            m_server.url(path), m_dir.file("pkg/p.zip"),
            [&](const std::string&, const std::string&) { reports.push_back(-1); },
            [&](const std::string&, DownloadUnit::ErrorCode code) { reports.push_back(code); }, nullptr, resume);
        EXPECT_TRUE(Pump([&] { return !reports.empty(); })) << path << ": a report arrives";
        // The pump above ends at the first report; five more frames give a second one time to show
        // up before the count.
        Pump([] { return false; }, 5);
        EXPECT_EQ(reports.size(), 1u) << path << ": exactly one report";
        // With no report the result is -2, which is neither success nor an expected error code, so
        // the caller's check fails too.
        return reports.empty() ? -2 : reports[0];
    }

    // Every file under the test's folder but outside pkg/ (the fixtures live elsewhere).
    std::vector<std::string> WrittenOutside() const
    {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir.path())) {
            const std::string path = entry.path().string();
            // rfind with start 0 matches only at the beginning, so pkg itself and the paths below
            // it are skipped.
            if (path.rfind(m_dir.file("pkg"), 0) != 0) out.push_back(path);
        }
        return out;
    }

    HttpTestServer m_server;
    TempDir m_dir;
};

TEST_F(HostileServer, HostileEntryNamesFailTheDownloadAndStayInTheFolder)
{
    for (const char* hostile : {"../escape.txt", "../../escape.txt", "/tmp/vestro-hostile-abs.txt", "..\\escape.txt",
                                "sub\\..\\..\\escape.txt", "a/../../escape.txt"}) {
        SCOPED_TRACE(hostile);
        // The hostile entry comes first, so a missing 1.jpg shows that nothing after it was
        // extracted.
        m_server.addFile("/h.zip", Zip({{hostile, "bad"}, {"1.jpg", "one"}}));
        EXPECT_EQ(Fetch("/h.zip"), DownloadUnit::kErrorArchive) << "a hostile archive is a failed download";
        EXPECT_TRUE(WrittenOutside().empty()) << "nothing lands outside the package folder";
        // The absolute name points outside the temporary folder, which is all that WrittenOutside
        // walks, so it needs its own check.
        EXPECT_FALSE(std::filesystem::exists("/tmp/vestro-hostile-abs.txt"));
        EXPECT_FALSE(std::filesystem::exists(m_dir.file("pkg/1.jpg"))) << "the extraction stopped at the bad entry";
        EXPECT_FALSE(std::filesystem::exists(m_dir.file("pkg/p.zip"))) << "the archive is deleted";
    }
}

TEST_F(HostileServer, AnArchiveThatFailsPartWayInstallsNothing)
{
    std::filesystem::create_directories(m_dir.file("pkg"));
    ASSERT_TRUE(m_dir.write("pkg/kept.txt", "from before"));
    // The bad name stands last so that a folder, a nested file and a top-level file are already
    // extracted when it is met. CUnzip on its own leaves such earlier entries in place, so a
    // failed download has to remove them itself.
    m_server.addFile("/late.zip",
                     Zip({{"pics/", ""}, {"pics/1.jpg", "one"}, {"2.jpg", "two"}, {"../escape.txt", "bad"}}));
    EXPECT_EQ(Fetch("/late.zip"), DownloadUnit::kErrorArchive);
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("pkg/2.jpg"))) << "entries before the bad one go too";
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("pkg/pics"))) << "and the folders the archive made";
    EXPECT_EQ(m_dir.read("pkg/kept.txt"), "from before") << "files that were there before stay";
    EXPECT_TRUE(WrittenOutside().empty());
}

TEST_F(HostileServer, ABombFailsTheDownloadWithNothingPastTheLimit)
{
    Korvo::CUnzip::SetMaxTotalBytesForTests(1 << 20);
    // The limit is 1,048,576 bytes and this entry inflates to 1,048,577, one byte too many.
    m_server.addFile("/bomb.zip", Zip({{"bomb.bin", std::string((1 << 20) + 1, '\0')}}));
    EXPECT_EQ(Fetch("/bomb.zip"), DownloadUnit::kErrorArchive);
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("pkg/bomb.bin"))) << "no part of the bomb stays";
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("pkg/p.zip")));
    EXPECT_TRUE(WrittenOutside().empty());
}

TEST_F(HostileServer, BrokenRepliesFailAndUnpackNothing)
{
    const std::string zip = Zip({{"1.jpg", std::string(5000, 'j')}});
    m_server.setStallTimeoutMs(300);
    HttpTestServer::Behavior stall;
    stall.stall = true;  // reads the request, never answers, hangs up
    m_server.addFile("/stall.zip", zip);
    m_server.setBehavior("/stall.zip", stall);
    // A whole archive, but the reply announced more: the archive alone must not pass.
    HttpTestServer::Behavior lie;
    lie.cutAfter = static_cast<long>(zip.size());
    // For an archive of N bytes the served file has N + 4096, and the reply is cut after N. What
    // arrives is a complete archive, so only the missing length can fail it.
    m_server.addFile("/lie.zip", zip + std::string(4096, 'z'));
    m_server.setBehavior("/lie.zip", lie);
    HttpTestServer::Behavior error;
    error.status = 500;
    m_server.addFile("/error.zip", zip);
    m_server.setBehavior("/error.zip", error);

    for (const char* path : {"/stall.zip", "/lie.zip", "/error.zip"}) {
        SCOPED_TRACE(path);
        // The transfer code, not the archive code, is expected: the fault must be found before
        // unpacking.
        EXPECT_EQ(Fetch(path), DownloadUnit::kErrorTransfer);
        EXPECT_FALSE(std::filesystem::exists(m_dir.file("pkg/1.jpg"))) << "nothing is installed";
        EXPECT_FALSE(std::filesystem::exists(m_dir.file("pkg/p.zip")));
        EXPECT_FALSE(std::filesystem::exists(m_dir.file(std::string("pkg/p.zip") + ve::Downloader::kTempFileSuffix)))
            << "no partial file is kept without resume";
        EXPECT_TRUE(WrittenOutside().empty());
    }
}

TEST_F(HostileServer, AFullReplyToARangeRequestReplacesThePartialFile)
{
    const std::string picture(9000, 'p');
    const std::string zip = Zip({{"1.jpg", picture}});
    m_server.addFile("/full.zip", zip);
    HttpTestServer::Behavior full;
    full.ignoreRanges = true;
    m_server.setBehavior("/full.zip", full);
    m_server.addFile("/elsewhere.zip", zip);
    HttpTestServer::Behavior elsewhere;
    elsewhere.wrongRangeStart = 3;
    m_server.setBehavior("/elsewhere.zip", elsewhere);

    for (const char* path : {"/full.zip", "/elsewhere.zip"}) {
        SCOPED_TRACE(path);
        // Clears the picture left by the previous pass, which would otherwise satisfy the
        // comparison below. On the first pass there is no such file, and remove then just returns
        // false.
        std::filesystem::remove(m_dir.file("pkg/1.jpg"));
        // A partial file from an earlier attempt that does not even match the archive.
        ASSERT_TRUE(m_dir.write(std::string("pkg/p.zip") + ve::Downloader::kTempFileSuffix, std::string(700, 'x')));
        EXPECT_EQ(Fetch(path, true), -1) << "the download starts over and succeeds";
        EXPECT_EQ(m_dir.read("pkg/1.jpg"), picture) << "the archive arrived whole, not appended to the partial file";
        EXPECT_FALSE(std::filesystem::exists(m_dir.file("pkg/p.zip")));
        EXPECT_TRUE(WrittenOutside().empty());
    }
    // A downloader that ignored the partial file would also deliver the picture, so at least one
    // request must have carried a Range header.
    bool asked = false;
    for (const auto& request : m_server.requests()) asked = asked || request.headers.count("range") != 0;
    EXPECT_TRUE(asked) << "the resumed downloads asked for the rest";
}

}  // namespace
