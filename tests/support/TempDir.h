#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes.

#include <string>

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

private:
    std::string m_path;
};

}  // namespace testsupport
