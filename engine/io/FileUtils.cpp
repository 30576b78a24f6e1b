/*
 * Resolves file names against the search paths and the assets root, and reads and writes whole
 * files. Reads go through fullPathForFilename, then getContents, which loads the bytes and hands
 * them to the read hook; the other readers build on it. Writing, renaming, removing and creating
 * folders use the path exactly as given, without the search paths. One mutex guards the paths and
 * the hook, and it is held only to copy or change them, not during disk access or the hook call.
 */
#include "engine/io/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace ve {

namespace {

// stat follows symbolic links, so a link to a regular file counts as one.
bool isRegularFile(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

FileUtils* FileUtils::getInstance()
{
    static FileUtils* instance = new FileUtils();  // loader threads may outlive static destruction
    return instance;
}

std::string FileUtils::withSlash(const std::string& path)
{
    // An empty path stays empty: adding a slash would turn it into the file system's root.
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

void FileUtils::addSearchPath(const std::string& path)
{
    // The slash is added before comparing, so "res" and "res/" count as the same entry.
    std::string p = withSlash(path);
    std::lock_guard<std::mutex> lock(_mutex);
    if (std::find(_searchPaths.begin(), _searchPaths.end(), p) == _searchPaths.end()) _searchPaths.push_back(p);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    // Built before taking the lock, so other threads wait only for the move. Of duplicates the
    // first one keeps its place, which matters because the search goes in list order.
    std::vector<std::string> list;
    for (const std::string& p : paths) {
        std::string s = withSlash(p);
        if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths = std::move(list);
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchPaths;
}

void FileUtils::setAssetsRoot(const std::string& path)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _assetsRoot = withSlash(path);
}

std::string FileUtils::getAssetsRoot() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _assetsRoot;
}

void FileUtils::setWritablePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath = withSlash(path);
}

std::string FileUtils::getWritablePath() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _writablePath.empty() ? std::string("./") : _writablePath;
}

// Does not lock by itself, as the mutex is not recursive and the callers already hold it.
std::string FileUtils::resolveDir(const std::string& searchPath) const
{
    // Caller holds _mutex.
    if (!searchPath.empty() && searchPath[0] == '/') return searchPath;
    return _assetsRoot + searchPath;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty()) return "";
    if (isAbsolutePath(name)) return isRegularFile(name) ? name : "";
    // The folders are copied under the lock and probed after it is let go, so slow disk access
    // does not hold up other threads. With root "/app/", search path "hd/" and name "a.png",
    // "/app/hd/a.png" is tried first, then "/app/a.png".
    std::vector<std::string> dirs;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        for (const std::string& p : _searchPaths) dirs.push_back(resolveDir(p));
        dirs.push_back(_assetsRoot);
    }
    for (const std::string& d : dirs) {
        std::string candidate = d + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    if (path.empty()) return false;
    if (isAbsolutePath(path)) return isDirectory(path);
    std::vector<std::string> dirs;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        for (const std::string& p : _searchPaths) dirs.push_back(resolveDir(p));
        dirs.push_back(_assetsRoot);
    }
    for (const std::string& d : dirs)
        if (isDirectory(d + path)) return true;
    return false;
}

// A relative path starts from the process's current folder, not from the assets root.
bool FileUtils::createDirectory(const std::string& path) const
{
    if (path.empty()) return false;
    if (isDirectory(path)) return true;
    // Create every missing parent, left to right.
    size_t pos = 0;
    // "/a/b/c" is handled as "/a", "/a/b" and then the whole path. The search starts at pos + 1,
    // so a leading slash does not yield an empty part.
    while (true) {
        pos = path.find('/', pos + 1);
        std::string part = path.substr(0, pos);
        if (!part.empty() && !isDirectory(part)) {
            // EEXIST is accepted because another thread or process may have made the folder since
            // the check. If a plain file has that name, the final isDirectory still gives false.
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        if (pos == std::string::npos) break;
    }
    return isDirectory(path);
}

bool FileUtils::removeFile(const std::string& path) const { return !path.empty() && ::unlink(path.c_str()) == 0; }

bool FileUtils::renameFile(const std::string& from, const std::string& to) const
{
    return !from.empty() && !to.empty() && std::rename(from.c_str(), to.c_str()) == 0;
}

long long FileUtils::getFileSize(const std::string& name) const
{
    // This is the size on disk, before the read hook, so it can differ from the byte count
    // getContents delivers.
    std::string full = fullPathForFilename(name);
    struct stat st;
    if (full.empty() || ::stat(full.c_str(), &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}

bool FileUtils::getContents(const std::string& name, std::vector<unsigned char>& out) const
{
    out.clear();
    std::string full = fullPathForFilename(name);
    if (full.empty()) return false;
    FILE* fp = std::fopen(full.c_str(), "rb");
    if (!fp) return false;
    bool ok = true;
    // Read straight into the buffer, sized once from the file's length; a file that
    // grows meanwhile is read on in chunks.
    struct stat info;
    // If the length is unknown or 0, out stays empty and the chunk loop below does all the
    // reading.
    if (::fstat(::fileno(fp), &info) == 0 && info.st_size > 0) out.resize(size_t(info.st_size));
    size_t used = std::fread(out.data(), 1, out.size(), fp);
    // A full first read may mean there is more. With a reported length of 10 and 4 bytes appended
    // since, the loop adds them and used becomes 14; for an unchanged file its first read returns
    // 0.
    if (used == out.size()) {
        unsigned char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) {
            out.insert(out.end(), buf, buf + n);
            used += n;
        }
    }
    // Cuts off the unread tail when the file turned out shorter than its reported length.
    out.resize(used);
    if (std::ferror(fp)) ok = false;
    std::fclose(fp);
    if (!ok) {
        out.clear();
        return false;
    }
    // The hook is copied and then called without the lock, so it may use this class itself and
    // does not block reads on other threads.
    ReadHook hook;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        hook = _readHook;
    }
    if (hook && !hook(full, out)) {
        out.clear();
        return false;
    }
    return true;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const
{
    // An empty result can mean a failure or an empty file; only getContents tells them apart.
    std::vector<unsigned char> data;
    getContents(name, data);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const
{
    std::vector<unsigned char> data;
    if (!getContents(name, data)) return "";
    return std::string(data.begin(), data.end());
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data, const std::string& path) const
{
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) return false;
    bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), fp) == data.size();
    // fclose writes out what is still buffered, so its failure counts as a failed write. It stands
    // before the && so that the file is closed even after a short write.
    ok = (std::fclose(fp) == 0) && ok;
    return ok;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const
{
    return writeDataToFile(std::vector<unsigned char>(text.begin(), text.end()), path);
}

void FileUtils::setReadHook(ReadHook hook)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Reads that have already copied the former hook finish with that one.
    _readHook = std::move(hook);
}

// Also turns the popup flag back on; the instance itself stays, so pointers from getInstance
// remain valid.
void FileUtils::reset()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths.clear();
    _assetsRoot.clear();
    _writablePath.clear();
    _readHook = nullptr;
    _popupNotify = true;
}

}  // namespace ve
