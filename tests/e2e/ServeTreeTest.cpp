// scripts/serve-tree, the stand-in of the maker's servers that scripts/play
// starts: each request of the game gets its file of the server tree, names
// that could leave the tree get nothing, a range request gets its part, and
// the daily request gets the set of the week it asks for, which the game then
// keeps: a second start downloads nothing.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "BuildSettings.h"
#include "data/PackageInfo.h"
#include "engine/core/Director.h"
#include "framework/net/Unzip.h"
#include "host/GameLifecycle.h"
#include "host/Host.h"
#include "screens/CDailyPuzzle.h"
#include "shell/CMainScene.h"
#include "tests/support/TempDir.h"

namespace {

// The same folder is given to the server and read by the tests, so replies can be compared with
// the files byte for byte.
std::string Tree() { return std::string(BuildSettings::kAssetsDir) + "/Server"; }

// A file that cannot be opened gives an empty string, just like an empty file. Callers that need
// the file to exist must check for that.
std::string FileOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Status 0 means that no usable reply came: no connection, a request not sent whole, or an answer
// without a complete header.
struct Reply {
    int status = 0;
    std::string body;
};

// One GET on 127.0.0.1:port, read to the end (the server closes after a reply).
Reply Get(int port, const std::string& target, const std::string& headers = "")
{
    Reply reply;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0) ::close(fd);
        return reply;
    }
    // Each extra header must bring its own line end, as the blank line that closes the request is
    // added right after them.
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
    if (::write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
        ::close(fd);
        return reply;
    }
    std::string all;
    char buffer[65536];
    // Reads until the server closes the connection; no length header is looked at.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    const size_t end = all.find("\r\n\r\n");
    // rfind from position 0 tests only the start of the text.
    if (all.rfind("HTTP/1.", 0) != 0 || end == std::string::npos) return reply;
    // "HTTP/1.1 " is nine characters long, so the three digits of the status begin at index 9.
    reply.status = std::stoi(all.substr(9, 3));
    reply.body = all.substr(end + 4);
    return reply;
}

class ServeTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip here leaves server at -1, and TearDown then has nothing to stop.
        if (::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 (scripts/setup installs it)";
        const std::string script = std::string(BuildSettings::kSourceDir) + "/scripts/serve-tree";
        const std::string portFile = dir.file("port");
        const std::string logFile = dir.file("requests.log");
        server = ::fork();
        ASSERT_GE(server, 0);
        if (server == 0) {
            const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // Descriptor 2 is the error output, so what the server writes there lands in the file
            // that Requests counts from.
            if (log >= 0) ::dup2(log, 2);
            ::execlp("python3", "python3", script.c_str(), Tree().c_str(), portFile.c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Waits up to 400 times 25 ms, about ten seconds, for the port file. If python3 could not
        // be started the file never appears, and the assertion below reports it.
        for (int i = 0; i < 400 && port == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            const std::string text = FileOf(portFile);
            if (!text.empty()) port = std::stoi(text);
        }
        ASSERT_GT(port, 0) << "the server wrote its port";
    }
    void TearDown() override
    {
        // The test matters: kill with -1 would signal every process this user may signal. Waiting
        // for the child afterwards leaves no zombie and makes sure the server has ended before the
        // folder goes.
        if (server > 0) {
            ::kill(server, SIGTERM);
            ::waitpid(server, nullptr, 0);
        }
    }

    // How many requests the server logged whose target holds `what`.
    int Requests(const std::string& what)
    {
        // The log is read from disk at each call, so the count covers all requests since SetUp.
        std::istringstream lines(FileOf(dir.file("requests.log")));
        int n = 0;
        // Adds 1 for each line that holds the text, however often it occurs in that line.
        for (std::string line; std::getline(lines, line);) n += line.find(what) != std::string::npos;
        return n;
    }

    testsupport::TempDir dir;
    pid_t server = -1;
    int port = 0;
};

TEST_F(ServeTree, EachRequestGetsItsFileOfTheTree)
{
    struct Row {
        const char* target;
        const char* file;  // nullptr: 404
    };
    // The first four targets are answered with a file. The rest must give 404: names with a path
    // in them, plain or percent-encoded, an unknown name, a direct path to a file that does exist,
    // and a week that is absent, 0, 54, not a number or given twice.
    const Row rows[] = {
        {"/vestro/vestro.php?app=com.vestro.puzzle&scale=2&os=android&hd=1&version=1", "vestro/vestro.php"},
        {"/vestro/file.php?name=Birds&ishd=1&app=com.vestro.puzzle", "vestro/file/Birds.zip"},
        {"/vestro/file.php?name=Flower_Fields&ishd=0", "vestro/file/Flower_Fields.zip"},
        {"/more/pal.php?app=com.vestro.puzzle&version=1", "more/pal.php"},
        {"/vestro/file.php?name=..%2Fdaily%2Fdaily.php%00", nullptr},
        {"/vestro/file.php?name=../../vestro", nullptr},
        {"/vestro/file.php?name=Nobody", nullptr},
        {"/vestro/file/Birds.zip", nullptr},
        {"/../Resources/config.pkg", nullptr},
        {"/vestro/daily/daily.php?app=com.vestro.puzzle", nullptr},
        {"/vestro/daily/daily.php?week=0", nullptr},
        {"/vestro/daily/daily.php?week=54", nullptr},
        {"/vestro/daily/daily.php?week=5x", nullptr},
        {"/vestro/daily/daily.php?week=1&week=2", nullptr},
    };
    for (const Row& row : rows) {
        const Reply reply = Get(port, row.target);
        if (row.file == nullptr) {
            EXPECT_EQ(reply.status, 404) << row.target;
            continue;
        }
        EXPECT_EQ(reply.status, 200) << row.target;
        // The comparison is made inside EXPECT_TRUE, so a mismatch prints the message and not the
        // bytes of a whole archive.
        EXPECT_TRUE(reply.body == FileOf(Tree() + "/" + row.file)) << row.target << " answers with " << row.file;
    }
}

TEST_F(ServeTree, ARangeRequestGetsItsPart)
{
    const std::string whole = FileOf(Tree() + "/vestro/file/Birds.zip");
    // substr(100) below throws when the file is shorter than that.
    ASSERT_GT(whole.size(), 100u);
    const Reply part = Get(port, "/vestro/file.php?name=Birds&ishd=1", "Range: bytes=100-\r\n");
    EXPECT_EQ(part.status, 206);
    EXPECT_TRUE(part.body == whole.substr(100)) << "the rest from byte 100";
    // This range starts beyond the end of the file, so there is no part to send and 416 is due.
    EXPECT_EQ(Get(port, "/vestro/file.php?name=Birds", "Range: bytes=99999999-\r\n").status, 416);
}

TEST_F(ServeTree, TheDailySetIsTheRequestedWeekOfTheServersYear)
{
    // The server runs on the same machine, so the local clock gives the year it should put into
    // its answer.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    Korvo::CUnzip unzip;
    testsupport::TempDir tree;
    // The tree's daily.php is a zip archive despite its name. It is unpacked once to compare each
    // week's pictures with.
    ASSERT_TRUE(unzip.Extract((Tree() + "/vestro/daily/daily.php").c_str(), tree.path().c_str(), nullptr));
    // These weeks include both ends of the accepted range; 0 and 54 are refused in the table of
    // requests above.
    for (int week : {1, 12, 52, 53}) {
        const Reply reply = Get(port, "/vestro/daily/daily.php?week=" + std::to_string(week) +
                                          "&app=com.vestro.puzzle&scale=2&os=android&hd=1");
        ASSERT_EQ(reply.status, 200) << "week " << week;
        testsupport::TempDir answer;
        {
            // The inner block closes the stream, so the whole archive is on disk before Extract
            // opens it.
            std::ofstream out(answer.file("daily.zip"), std::ios::binary);
            out << reply.body;
        }
        ASSERT_TRUE(unzip.Extract(answer.file("daily.zip").c_str(), answer.path().c_str(), nullptr)) << "week " << week;
        int year = 0, got = 0;
        ASSERT_TRUE(CDailyPuzzle::GetYearAndWeekFromConfig(answer.file("info.txt"), &year, &got))
            << "the game reads the set's info.txt, week " << week;
        // tm_year counts from 1900, so 126 stands for 2026.
        EXPECT_EQ(year, local.tm_year + 1900) << "the server's own year, week " << week;
        EXPECT_EQ(got, week) << "the week asked for";
        // Each day has two files, such as 3.jpg.cpt and s3.jpg.cpt, which makes 14 for the week.
        // The test for emptiness is needed because two missing files would also compare equal.
        for (int day = 1; day <= 7; ++day)
            for (const std::string name : {std::to_string(day) + ".jpg.cpt", "s" + std::to_string(day) + ".jpg.cpt"})
                EXPECT_TRUE(FileOf(answer.file(name)) == FileOf(tree.file(name)) && !FileOf(tree.file(name)).empty())
                    << name << " is the tree's picture, week " << week;
    }
}

// Starts the game in a fresh process on `data` with the servers at `base`,
// runs it to the title until the daily tile shows today's picture; `after`
// runs then, in the child. The child's exit status: 0 when all went well.
int StartToTheDailyPicture(const std::string& data, const std::string& base, const std::function<bool()>& after)
{
    // The game runs in a child, so each start begins without anything a former one left in memory.
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        vhost::HostOptions options;
        options.dataDir = data;
        options.headless = true;
        options.language = "en";
        options.server = base;
        vhost::Host host(options, vhost::GameLifecycle::fromGame(), vhost::NativeSide::framework());
        // The child reports 2 when the host does not start, 3 when the picture never shows and 4
        // when after() fails.
        int code = host.start() ? 0 : 2;
        bool shown = false;
        // At most 7200 frames, with a pause of 1 ms in each to give the download time.
        for (int frame = 0; code == 0 && !shown && frame < 60 * 120; ++frame) {
            host.frame();
            // The running scene changes on the way to the title, so scene and tile are looked up
            // again in every frame.
            auto* title = dynamic_cast<CMainScene*>(ve::Director::getInstance()->getRunningScene());
            auto* tile = title != nullptr ? dynamic_cast<CDailyPuzzle*>(title->GetDailyTile()) : nullptr;
            shown = tile != nullptr && tile->GetPicture() != nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (code == 0 && !shown) code = 3;
        // This runs in the child's memory, so the parent sees nothing it sets in variables;
        // results have to go through files.
        if (code == 0 && !after()) code = 4;
        // The director is ended by hand because _exit runs no destructors. It also keeps the child
        // from returning into the test run.
        ve::Director::getInstance()->end();
        ::_exit(code);
    }
    int status = 0;
    // A child ended by a signal has no exit status, so it is reported as -1, like a fork that
    // failed.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST_F(ServeTree, ASecondStartDownloadsNoDailySetAndKeepsItsRecords)
{
    // Both starts use this folder, so the second finds what the first one stored.
    const std::string data = dir.file("data");
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    const std::string records = dir.file("records");
    // The first start downloads the week's set; the daily puzzle's records are
    // written then, as a game of it would.
    ASSERT_EQ(StartToTheDailyPicture(data, base,
                                     [&records] {
                                         const std::string file = PackageInfo::DailyPackage().GetRecordFile();
                                         std::filesystem::create_directories(std::filesystem::path(file).parent_path());
                                         std::ofstream(file) << "kept";
                                         // Only the child asks the game for the record file's
                                         // path, so it leaves the path in a file for the parent to
                                         // read.
                                         std::ofstream(records) << file;
                                         return true;
                                     }),
              0)
        << "the first start shows today's daily picture";
    EXPECT_EQ(Requests("/vestro/daily/daily.php?week="), 1) << "the first start downloads the week's set";
    const std::string recordFile = FileOf(records);
    // An empty path would mean the first start never got as far as writing the records.
    ASSERT_FALSE(recordFile.empty());

    ASSERT_EQ(StartToTheDailyPicture(data, base, [] { return true; }), 0) << "the second start shows it too";
    // The log covers both starts, so a total still at 1 shows that the second one asked for no
    // set.
    EXPECT_EQ(Requests("/vestro/daily/daily.php?week="), 1) << "the second start finds the set current";
    // The content is compared, not just the file's presence, so records that were cleared or
    // written anew would show.
    EXPECT_EQ(FileOf(recordFile), "kept") << "the daily puzzle's records stay";
}

}  // namespace
