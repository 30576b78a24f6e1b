/*
 * Each TempDir takes the next folder from the list in the environment or, once that is used up,
 * makes a new one with mkdtemp, and logs it under the running test's name. The destructor removes
 * only folders of the second sort, while MadeInThisTest picks the running test's paths from the
 * log. Log and replay position belong to the whole process and have no lock.
 */
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

namespace {

// "Suite.Name", or an empty string outside a running test.
std::string RunningTest()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test ? std::string(test->test_suite_name()) + "." + test->name() : std::string();
}

struct Made {
    std::string test;
    std::string path;
};
std::vector<Made>& MadeFolders()
{
    static std::vector<Made> made;
    return made;
}

// The parent's folders a replaying program takes in turn; empty elsewhere.
std::vector<std::string>& ReplayFolders()
{
    // Read from the environment once, at the first call: one path per line.
    static std::vector<std::string> folders = [] {
        std::vector<std::string> out;
        if (const char* list = std::getenv(TempDir::kReplayVariable)) {
            std::istringstream in(list);
            for (std::string line; std::getline(in, line);)
                if (!line.empty()) out.push_back(line);
        }
        return out;
    }();
    return folders;
}
size_t g_replayed = 0;

}  // namespace

TempDir::TempDir()
{
    std::vector<std::string>& replay = ReplayFolders();
    if (g_replayed < replay.size()) {
        // Taken as listed, so it must already end in "/", as file() only appends.
        m_path = replay[g_replayed++];
        m_keep = true;
        std::error_code ignored;
        std::filesystem::create_directories(m_path, ignored);
    } else {
        // mkdtemp replaces the X's in place, so pattern then holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "vestro-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        m_path = pattern + "/";
    }
    MadeFolders().push_back({RunningTest(), m_path});
}

TempDir::~TempDir()
{
    if (m_keep) return;  // the parent's: it removes them
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::vector<std::string> TempDir::MadeInThisTest()
{
    const std::string test = RunningTest();
    std::vector<std::string> out;
    if (test.empty()) return out;
    for (const Made& m : MadeFolders())
        if (m.test == test) out.push_back(m.path);
    return out;
}

bool TempDir::write(const std::string& name, const std::string& content) const
{
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out << content;
    return bool(out);
}

std::string TempDir::read(const std::string& name) const
{
    std::ifstream in(file(name), std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

bool TempDir::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

}  // namespace testsupport
