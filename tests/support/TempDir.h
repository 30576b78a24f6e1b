#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes.
//
// A test replayed in a fresh program (tests/e2e GameRun's RunInFreshProgram) must
// see its parent's folders: there the n-th folder the test makes is the parent's
// n-th (listed in the environment), made when missing and left in place.

#include <string>
#include <vector>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder's path, ending in "/".
    const std::string& path() const { return m_path; }
    // path() + name.
    std::string file(const std::string& name) const { return m_path + name; }

    // Writes `content` to path() + name (folders must exist); true on success.
    bool write(const std::string& name, const std::string& content) const;
    // Reads path() + name whole; empty when missing.
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

    // The folders made so far during the running test, in order (those gone too).
    static std::vector<std::string> MadeInThisTest();
    // The environment variable that hands them to a replaying program.
    static constexpr const char* kReplayVariable = "VESTRO_TEST_TEMPDIRS";

private:
    std::string m_path;
    bool m_keep = false;
};

}  // namespace testsupport
