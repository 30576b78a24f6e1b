// scripts/serve-tree, the stand-in of the maker's servers that scripts/play
// starts: each request of the game gets its file of the server tree, names
// that could leave the tree get nothing, and a range request gets its part.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "BuildSettings.h"
#include "tests/support/TempDir.h"

namespace {

std::string Tree() { return std::string(BuildSettings::kAssetsDir) + "/Server"; }

std::string FileOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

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
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
    if (::write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
        ::close(fd);
        return reply;
    }
    std::string all;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    const size_t end = all.find("\r\n\r\n");
    if (all.rfind("HTTP/1.", 0) != 0 || end == std::string::npos) return reply;
    reply.status = std::stoi(all.substr(9, 3));
    reply.body = all.substr(end + 4);
    return reply;
}

class ServeTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 (scripts/setup installs it)";
        const std::string script = std::string(BuildSettings::kSourceDir) + "/scripts/serve-tree";
        const std::string portFile = dir.file("port");
        server = ::fork();
        ASSERT_GE(server, 0);
        if (server == 0) {
            ::execlp("python3", "python3", script.c_str(), Tree().c_str(), portFile.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int i = 0; i < 400 && port == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            const std::string text = FileOf(portFile);
            if (!text.empty()) port = std::stoi(text);
        }
        ASSERT_GT(port, 0) << "the server wrote its port";
    }
    void TearDown() override
    {
        if (server > 0) {
            ::kill(server, SIGTERM);
            ::waitpid(server, nullptr, 0);
        }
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
    const Row rows[] = {
        {"/vestro/vestro.php?app=com.vestro.puzzle&scale=2&os=android&hd=1&version=1", "vestro/vestro.php"},
        {"/vestro/file.php?name=Birds&ishd=1&app=com.vestro.puzzle", "vestro/file/Birds.zip"},
        {"/vestro/file.php?name=Flower_Fields&ishd=0", "vestro/file/Flower_Fields.zip"},
        {"/vestro/daily/daily.php?week=52&app=com.vestro.puzzle", "vestro/daily/daily.php"},
        {"/more/pal.php?app=com.vestro.puzzle&version=1", "more/pal.php"},
        {"/vestro/file.php?name=..%2Fdaily%2Fdaily.php%00", nullptr},
        {"/vestro/file.php?name=../../vestro", nullptr},
        {"/vestro/file.php?name=Nobody", nullptr},
        {"/vestro/file/Birds.zip", nullptr},
        {"/../Resources/config.pkg", nullptr},
    };
    for (const Row& row : rows) {
        const Reply reply = Get(port, row.target);
        if (row.file == nullptr) {
            EXPECT_EQ(reply.status, 404) << row.target;
            continue;
        }
        EXPECT_EQ(reply.status, 200) << row.target;
        EXPECT_TRUE(reply.body == FileOf(Tree() + "/" + row.file)) << row.target << " answers with " << row.file;
    }
}

TEST_F(ServeTree, ARangeRequestGetsItsPart)
{
    const std::string whole = FileOf(Tree() + "/vestro/file/Birds.zip");
    ASSERT_GT(whole.size(), 100u);
    const Reply part = Get(port, "/vestro/file.php?name=Birds&ishd=1", "Range: bytes=100-\r\n");
    EXPECT_EQ(part.status, 206);
    EXPECT_TRUE(part.body == whole.substr(100)) << "the rest from byte 100";
    EXPECT_EQ(Get(port, "/vestro/file.php?name=Birds", "Range: bytes=99999999-\r\n").status, 416);
}

}  // namespace
