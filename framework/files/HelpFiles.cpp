// Help: paths, file and folder operations, whole-file atomic writes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

#include "framework/files/Dir.h"
#include "framework/files/Help.h"

#include "engine/io/DiskSync.h"
#include "framework/files/PlatformLink.h"
#include "framework/files/SaveWriter.h"

namespace {

std::mutex g_faultMutex;
std::function<long(const std::string&, size_t)> g_writeFault;

long PlannedFault(const std::string& path, size_t size)
{
    std::function<long(const std::string&, size_t)> hook;
    {
        std::lock_guard<std::mutex> lock(g_faultMutex);
        hook = g_writeFault;
    }
    return hook ? hook(path, size) : -1;
}

bool HasSeparator(const std::string& name) { return name.find_first_of("/\\") != std::string::npos; }

// Writes every byte, retrying short writes; stops after `limit` bytes when limit >= 0.
bool WriteAll(int fd, const unsigned char* bytes, size_t size, long limit)
{
    size_t done = 0;
    while (done < size) {
        if (limit >= 0 && done >= static_cast<size_t>(limit)) {
            errno = EIO;
            return false;
        }
        size_t chunk = size - done;
        if (limit >= 0 && chunk > static_cast<size_t>(limit) - done) chunk = static_cast<size_t>(limit) - done;
        const ssize_t written = ::write(fd, bytes + done, chunk);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

std::string Help::GetRealFileName(const std::string& name) { return files_link::FullPath(name); }

std::string Help::GetWritePath() { return files_link::EngineWritablePath(); }

std::string Help::GetWriteFileName(const std::string& name) { return files_link::EngineWritablePath() + name; }

std::string Help::GetExternalWritableFileName(const std::string& name) { return files_link::WriteDir() + name; }

// A file the save writer still has to write is tested, deleted or renamed only
// once it is written: a queued save must not come back after its deletion.
bool Help::FileExist(const std::string& name)
{
    SaveWriter::Settle(name);
    return files_link::Exists(name);
}

int Help::DelFile(const std::string& path)
{
    SaveWriter::Settle(path);
    return ::unlink(path.c_str()) == 0 ? 0 : -1;
}

bool Help::RenameFile(const std::string& from, const std::string& to)
{
    SaveWriter::Settle(from);
    SaveWriter::Settle(to);
    return std::rename(from.c_str(), to.c_str()) == 0;
}

int Help::CreateDir(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0 ? 0 : -1; }

int Help::DeleteDir(const std::string& path)
{
    SaveWriter::SettleFolder(path);
    fund::CDir dir;
    dir.Enter(path, true);
    const std::string base = dir.GetPath();
    for (const fund::CDirIterator* it = dir.GetFirst(); it != nullptr; it = it->next) {
        if (it->name == "." || it->name == "..") continue;
        if (it->kind == fund::CDirIterator::kFile) {
            ::unlink((base + it->name).c_str());
        } else {
            DeleteDir(base + it->name);
        }
    }
    return ::rmdir(path.c_str()) == 0 ? 0 : -1;
}

void Help::DeleteFiles(const std::string& folder, const std::string& pattern, bool recurse)
{
    SaveWriter::SettleFolder(folder);
    fund::CDir dir;
    dir.Enter(folder, true);
    const std::string base = dir.GetPath();
    for (const fund::CDirIterator* it = dir.GetFirst(); it != nullptr; it = it->next) {
        if (it->name == "." || it->name == "..") continue;
        if (it->kind == fund::CDirIterator::kFile) {
            if (SafeFNMatch(pattern.data(), static_cast<int>(pattern.size()), it->name.data(),
                            static_cast<int>(it->name.size()))) {
                ::unlink((base + it->name).c_str());
            }
        } else if (recurse) {
            DeleteFiles(base + it->name, pattern, true);
        }
    }
}

bool Help::CopyFile(const std::string& src, const std::string& dst)
{
    const std::string source = HasSeparator(src) ? src : files_link::FullPath(src);
    std::vector<unsigned char> bytes;
    if (!files_link::ReadWhole(source, bytes) || bytes.empty()) return false;
    return WriteFileAtomically(dst, bytes.data(), bytes.size());
}

bool Help::CopyFileDirect(const std::string& src, const std::string& dst)
{
    const std::string source = HasSeparator(src) ? src : files_link::FullPath(src);
    FILE* in = std::fopen(source.c_str(), "rb");
    if (in == nullptr) return false;
    std::vector<unsigned char> bytes;
    bool ok = std::fseek(in, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(in) : -1;
    ok = size >= 1 && std::fseek(in, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.assign(static_cast<size_t>(size), 0);
        ok = std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size();
    }
    std::fclose(in);
    return ok && WriteFileAtomically(dst, bytes.data(), bytes.size());
}

bool Help::CopyOldFile(const std::string& name)
{
    const std::string target = GetExternalWritableFileName(name);
    if (FileExist(target)) return false;
    const std::string source = files_link::ExternalStorageDir() + files_link::PackageName() + "/" + name;
    return CopyFile(source, target);
}

bool Help::WriteFileAtomically(const std::string& path, const void* bytes, size_t size)
{
    // A queued older content of the path must not land over this one.
    SaveWriter::Settle(path);
    return WriteFileAtomicallyNow(path, bytes, size);
}

bool Help::WriteFileAtomicallyNow(const std::string& path, const void* bytes, size_t size)
{
    if (path.empty()) return false;
    // A temporary name of its own, so two saves of one path never share one file.
    const std::string temp = ve::uniqueTempName(path);
    const long limit = PlannedFault(path, size);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, static_cast<const unsigned char*>(bytes), size, limit);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself survives a power cut only once the folder is flushed.
    return ve::syncParentFolder(path);
}

int Help::RemoveStaleTempFiles(const std::string& folder)
{
    namespace fs = std::filesystem;
    int removed = 0;
    std::vector<fs::path> folders{fs::path(folder)};
    for (size_t i = 0; i < folders.size(); ++i) {
        std::error_code ec;
        for (fs::directory_iterator it(folders[i], ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code kind;
            const bool leftover = ve::isUniqueTempName(it->path().filename().string());
            if (it->is_directory(kind)) {
                if (leftover) {
                    // An archive's unpacking killed midway: never installed, goes whole.
                    std::error_code gone;
                    fs::remove_all(it->path(), gone);
                    if (!gone) ++removed;
                } else if (i == 0) {
                    folders.push_back(it->path());  // direct subfolders only
                }
            } else if (leftover) {
                std::error_code gone;
                if (fs::remove(it->path(), gone)) ++removed;
            }
        }
    }
    return removed;
}

void Help::SetWriteFaultHook(std::function<long(const std::string& path, size_t size)> hook)
{
    std::lock_guard<std::mutex> lock(g_faultMutex);
    g_writeFault = std::move(hook);
}

void Help::InstallResourceReadHook() { files_link::SetReadHook(&Help::DecipherResource); }

namespace {
// The engine deciphers ".cpt" resources from the moment the library is loaded, so
// no read can come before the hook.
const bool g_resourceHookInstalled = (Help::InstallResourceReadHook(), true);
}  // namespace
