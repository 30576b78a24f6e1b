#pragma once
// Writes small zip archives for tests, with any entry names (hostile ones included).

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct ZipEntry {
    std::string name;     // a name ending in "/" is a folder entry
    std::string content;  // ignored for folders
};

// Writes `entries` in order into a new archive at `path`; true on success.
bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);

}  // namespace testsupport
