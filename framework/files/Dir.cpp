/*
 * Keeps a current folder path and rebuilds its sorted listing on each move. Enter first resolves
 * the request into path_, lets the save writer finish there, then reads the folder, sorts the
 * entries with operator< and links them.
 */
#include "framework/files/Dir.h"

#include <dirent.h>

#include <algorithm>

#include "framework/files/SaveWriter.h"

namespace fund {

bool CDirIterator::operator<(const CDirIterator& other) const
{
    if (kind != other.kind) return kind < other.kind;
    const bool thisUp = name == "..";
    const bool otherUp = other.name == "..";
    // Two ".." entries compare as equal, which keeps this the strict ordering std::sort requires.
    if (thisUp || otherUp) return thisUp && !otherUp;
    const size_t common = std::min(name.size(), other.name.size());
    for (size_t i = 0; i < common; ++i) {
        // Bytes from 0x80 up count as negative: 0xC3 is -61 and sorts before 'a' (97).
        const auto a = static_cast<signed char>(name[i]);
        const auto b = static_cast<signed char>(other.name[i]);
        if (a != b) return a < b;
    }
    return name.size() < other.name.size();
}

int CDir::Enter(const char* path, bool showHidden)
{
    if (path == nullptr || *path == '\0') {
        entries_.clear();
        return 0;
    }
    const std::string request(path);
    if (request == ".") return Count();

    if (request == "..") {
        // Drops the closing slash so that rfind finds the parent's: "/a/b/" becomes "/a/b", then
        // "/a/". The size test keeps "/" whole.
        if (path_.size() >= 2 && path_.back() == '/') path_.pop_back();
        const size_t slash = path_.rfind('/');
        if (slash == std::string::npos) {
            entries_.clear();
            return 0;
        }
        path_.resize(slash + 1);
    } else if (request[0] == '/') {
        path_ = request;
    } else {
        path_ += request;
    }
    if (path_.empty() || path_.back() != '/') path_ += '/';

    // A save the writer still has to make in this folder is listed (and so
    // deleted by a caller that lists to delete) once it is there.
    SaveWriter::SettleFolder(path_);
    entries_.clear();
    if (path_ != "/") entries_.push_back(CDirIterator{CDirIterator::kFolder, "..", nullptr});

    if (DIR* dir = opendir(path_.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name(entry->d_name);
            if (!showHidden && (name.empty() || name[0] == '.')) continue;
            // The parent entry was already added above, except at "/", where none is wanted.
            if (name == "..") continue;
            int kind;
            if (entry->d_type == DT_DIR) {
                kind = CDirIterator::kFolder;
            } else if (entry->d_type == DT_REG) {
                kind = CDirIterator::kFile;
            } else {
                continue;
            }
            entries_.push_back(CDirIterator{kind, name, nullptr});
        }
        closedir(dir);
    }

    std::sort(entries_.begin(), entries_.end());
    // Linked only now, because growing the vector and sorting it both move entries and would leave
    // earlier pointers aimed at the wrong ones.
    for (size_t i = 0; i + 1 < entries_.size(); ++i) entries_[i].next = &entries_[i + 1];
    if (!entries_.empty()) entries_.back().next = nullptr;
    return Count();
}

}  // namespace fund
