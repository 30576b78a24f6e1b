// fund::CDir: a listing of one folder of the file system, folders first, the
// parent entry ".." on top, then names in signed-byte order. Main thread (no
// locks; each listing is owned by one user).
#pragma once

#include <string>
#include <vector>

namespace fund {

struct CDirIterator {
    enum Kind { kFolder = 0, kFile = 1 };

    int kind = kFile;              // 0 folder, 1 regular file
    std::string name;              // without any path
    CDirIterator* next = nullptr;  // following entry, null for the last

    // The listing order: folders before files; ".." before every other name;
    // then bytes compared as signed 8-bit values, a prefix before longer names.
    bool operator<(const CDirIterator& other) const;
};

class CDir {
public:
    // Changes the current folder and lists it; returns the number of entries.
    // - null or "": no entries, returns 0 (the path stays);
    // - ".": nothing changes, returns the current count;
    // - "..": up one level (from "/" it stays at "/"); without a "/" left, no
    //   entries and 0;
    // - "/...": that path; anything else is appended to the current path.
    // The path then ends with "/". Entries: ".." (except at "/"), then every
    // folder and regular file of the folder; links, devices and entries whose
    // type the file system does not report are skipped. Hidden names (starting
    // with ".") only with showHidden, which also keeps ".". An unreadable folder
    // lists only "..". Files the save writer still has to write in the folder
    // are written first (SaveWriter::SettleFolder).
    int Enter(const char* path, bool showHidden = false);
    int Enter(const std::string& path, bool showHidden = false) { return Enter(path.c_str(), showHidden); }

    // The current folder ("" before the first Enter).
    const std::string& GetPath() const { return path_; }
    // The first entry (follow `next`), or null. Valid until the next Enter.
    const CDirIterator* GetFirst() const { return entries_.empty() ? nullptr : &entries_[0]; }
    const std::vector<CDirIterator>& GetEntries() const { return entries_; }
    int Count() const { return static_cast<int>(entries_.size()); }

private:
    std::string path_;
    std::vector<CDirIterator> entries_;
};

}  // namespace fund
