/*
 * Pushes written bytes through stdio and the kernel to the disk, and names temporary files. For a
 * replaced file the order is syncStream (or startWriteback, then syncPath), the rename, then
 * syncParentFolder. Failures come back as false.
 */
#include "engine/io/DiskSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>

namespace ve {

bool syncStream(std::FILE* stream)
{
    if (stream == nullptr) return false;
    // The buffer goes first, since fsync covers only bytes the kernel already has.
    if (std::fflush(stream) != 0) return false;
    return ::fsync(::fileno(stream)) == 0;
}

bool startWriteback(std::FILE* stream)
{
    if (stream == nullptr || std::fflush(stream) != 0) return false;
#if defined(__linux__)
    ::sync_file_range(::fileno(stream), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    return true;
}

bool syncPath(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool syncParentFolder(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    // "/a/b" gives "/a", "/b" gives "/" and "b" gives ".".
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string uniqueTempName(const std::string& path)
{
    // Atomic, so threads of one process get different numbers.
    static std::atomic<unsigned long> counter{0};
    return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
}

bool isUniqueTempName(const std::string& name)
{
    const size_t at = name.rfind(".tmp.");
    if (at == std::string::npos || at == 0) return false;
    int dots = 0;
    bool digit = false;
    // For "s.tmp.81.3", at is 1 and the scan starts at 6: 81, one dot, 3, so true. "s.tmp.81" has
    // no dot there and fails.
    for (size_t i = at + 5; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '.') {
            if (!digit || ++dots > 1) return false;
            digit = false;
        } else if (std::isdigit(c)) {
            digit = true;
        } else {
            return false;
        }
    }
    return dots == 1 && digit;
}

}  // namespace ve
