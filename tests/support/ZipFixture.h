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

// The bytes of an archive of `entries` (written through a scratch file) into
// `*bytes`; true on success, else `*bytes` is left empty.
bool ZipBytes(const std::vector<ZipEntry>& entries, std::string* bytes);

}  // namespace testsupport
