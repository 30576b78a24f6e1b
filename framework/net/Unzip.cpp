#include "framework/net/Unzip.h"

#include <set>

#include "engine/io/DiskSync.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace Korvo {
namespace {

constexpr size_t kCopyBufferSize = 65536;

uint64_t g_maxTotalBytes = CUnzip::kMaxTotalBytes;

// An archive of no entries is only its end record. The zip library cannot open such a
// file (it takes an end record at offset 0 for a missing one), yet it is a valid,
// empty archive.
bool IsEmptyArchive(const char* path)
{
    FILE* in = std::fopen(path, "rb");
    if (!in) return false;
    unsigned char record[23];
    const size_t got = std::fread(record, 1, sizeof record, in);
    std::fclose(in);
    static const unsigned char kEmpty[4] = {'P', 'K', 5, 6};
    return got == 22 && std::memcmp(record, kEmpty, 4) == 0 && record[8] == 0 && record[9] == 0 && record[10] == 0 &&
           record[11] == 0;
}

// One level, as the archive lists a folder before the files inside it. A folder
// that cannot be made shows up as a failure of the first file inside it. True when
// this call made it.
bool CreateFolder(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0; }

// The archive's descriptor for one extraction: the entries' streams are read
// straight from it (ReadWhole); when it cannot be opened, every entry goes through
// the zip library instead.
class OpenArchive {
public:
    OpenArchive(int& fd, const char* path) : m_fd(fd) { m_fd = ::open(path, O_RDONLY | O_CLOEXEC); }
    ~OpenArchive()
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;

private:
    int& m_fd;
};

}  // namespace

CUnzip::CUnzip()
    : m_buffer(kCopyBufferSize, 0), m_inflater(libdeflate_alloc_decompressor(), &libdeflate_free_decompressor)
{
}

void CUnzip::SetMaxTotalBytesForTests(uint64_t bytes) { g_maxTotalBytes = bytes ? bytes : kMaxTotalBytes; }

uint64_t CUnzip::MaxTotalBytes() { return g_maxTotalBytes; }

bool CUnzip::IsSafeEntryName(const char* name)
{
    if (!name || !*name || name[0] == '/') return false;
    if (std::strchr(name, '\\')) return false;
    const char* part = name;
    while (true) {
        const char* end = std::strchr(part, '/');
        const size_t length = end ? size_t(end - part) : std::strlen(part);
        if (length == 2 && part[0] == '.' && part[1] == '.') return false;
        if (!end) return true;
        part = end + 1;
    }
}

void* CUnzip::OpenFile(const char* zipFile)
{
    if (!zipFile) return nullptr;
    return unzOpen(zipFile);
}

bool CUnzip::ReadEntryNames(const char* zipFile, std::vector<std::string>& names)
{
    names.clear();
    unzFile zip = static_cast<unzFile>(OpenFile(zipFile));
    if (!zip) return zipFile && IsEmptyArchive(zipFile);
    bool ok = true;
    for (int step = unzGoToFirstFile(zip); step == UNZ_OK; step = unzGoToNextFile(zip)) {
        char name[kMaxNameLength + 2];
        unz_file_info info;
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.size_filename > kMaxNameLength) {
            ok = false;
            break;
        }
        names.emplace_back(name);
    }
    unzClose(zip);
    return ok;
}

bool CUnzip::Extract(const char* zipFile, const char* folder, const char* password)
{
    unzFile zip = static_cast<unzFile>(OpenFile(zipFile));
    if (!zip) return zipFile && IsEmptyArchive(zipFile);
    const OpenArchive archive(m_archive, zipFile);
    std::string prefix = folder ? folder : "";
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';

    unz_global_info info;
    if (unzGetGlobalInfo(zip, &info) != UNZ_OK || info.number_entry > kMaxEntries) {
        unzClose(zip);
        return false;
    }
    m_written = 0;
    m_made.clear();
    m_limit = MaxTotalBytes();
    uLong done = 0;
    if (info.number_entry > 0 && unzGoToFirstFile(zip) == UNZ_OK) {
        while (done < info.number_entry) {
            if (!ExtractOneFile(zip, prefix.c_str(), password)) break;
            ++done;
            if (unzGoToNextFile(zip) != UNZ_OK) break;
        }
    }
    unzClose(zip);
    if (done != info.number_entry) return false;
    // The new entries of every folder written into, flushed once a folder.
    // Every file and folder made is on the disk, and so is every folder's new
    // entries, before the archive counts as unpacked. The writes were started as
    // each file closed, so the waits overlap.
    std::set<std::string> folders;
    for (const std::string& made : m_made) {
        if (!ve::syncPath(made)) return false;
        folders.insert(made.substr(0, made.find_last_of('/') + 1) + ".");
    }
    for (const std::string& entryIn : folders) {
        if (!ve::syncParentFolder(entryIn)) return false;
    }
    return true;
}

bool CUnzip::ExtractOneFile(void* handle, const char* folder, const char* password)
{
    unzFile zip = static_cast<unzFile>(handle);
    char name[kMaxNameLength + 1] = {};
    unz_file_info info;
    if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    if (info.size_filename > kMaxNameLength) return false;
    if (!IsSafeEntryName(name)) return false;
    if (info.uncompressed_size > m_limit - m_written) return false;

    const std::string target = std::string(folder ? folder : "") + name;
    if (target.back() != '/' && !(password && *password)) {
        bool damaged = false;
        if (ReadWhole(zip, &info, damaged)) {
            FILE* out = std::fopen(target.c_str(), "wb");
            if (!out) return false;
            m_made.push_back(target);
            bool ok = m_plain.empty() || std::fwrite(m_plain.data(), 1, m_plain.size(), out) == m_plain.size();
            ok = ve::startWriteback(out) && ok;
            ok = std::fclose(out) == 0 && ok;
            if (!ok) {
                std::remove(target.c_str());
                return false;
            }
            m_written += m_plain.size();
            return true;
        }
        if (damaged) return false;
    }

    const int opened = (password && *password) ? unzOpenCurrentFilePassword(zip, password) : unzOpenCurrentFile(zip);
    if (opened != UNZ_OK) return false;

    bool ok = true;
    bool wroteFile = false;
    if (target.back() == '/') {
        const std::string path = target.substr(0, target.size() - 1);
        if (CreateFolder(path)) m_made.push_back(path);
    } else if (FILE* out = std::fopen(target.c_str(), "wb")) {
        wroteFile = true;
        m_made.push_back(target);
        while (true) {
            const int got = unzReadCurrentFile(zip, m_buffer.data(), unsigned(m_buffer.size()));
            if (got == 0) break;
            // A damaged stream is a failed entry, not a short file taken for whole.
            if (got < 0 || uint64_t(got) > m_limit - m_written ||
                std::fwrite(m_buffer.data(), 1, size_t(got), out) != size_t(got)) {
                ok = false;
                break;
            }
            m_written += uint64_t(got);
        }
        if (ok && !ve::startWriteback(out)) ok = false;
        if (std::fclose(out) != 0) ok = false;
    } else {
        ok = false;
    }
    // Closing checks the entry's CRC once all of it was read.
    if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
    if (!ok && wroteFile) std::remove(target.c_str());
    return ok;
}

bool CUnzip::ReadWhole(void* handle, const void* entryInfo, bool& damaged)
{
    // Entries this large stream through the copy buffer instead of being held whole.
    constexpr uint64_t kMaxWhole = uint64_t(64) << 20;
    unzFile zip = static_cast<unzFile>(handle);
    const unz_file_info& info = *static_cast<const unz_file_info*>(entryInfo);
    const bool deflated = info.compression_method == Z_DEFLATED;
    if ((!deflated && info.compression_method != 0) || (info.flag & 1) != 0) return false;
    if (info.uncompressed_size > kMaxWhole || info.compressed_size > kMaxWhole) return false;
    if (!deflated && info.compressed_size != info.uncompressed_size) return false;
    if (!m_inflater) return false;

    if (m_archive < 0) return false;
    // Opening the entry raw checks its local header and finds where its stream
    // starts; the bytes themselves are read in one go from the archive's own
    // descriptor (the zip library copies a raw stream byte by byte and sums a CRC of
    // it that nothing checks).
    int method = 0, level = 0;
    if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK) return false;
    const ZPOS64_T start = unzGetCurrentFileZStreamPos64(zip);
    unzCloseCurrentFile(zip);
    if (start == 0) return false;  // no position known: a stream never starts at 0
    damaged = true;                // from here on, a failure is the entry's own
    m_packed.resize(info.compressed_size);
    size_t have = 0;
    while (have < m_packed.size()) {
        const ssize_t got = ::pread(m_archive, m_packed.data() + have, m_packed.size() - have, off_t(start + have));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        have += size_t(got);
    }
    if (have != m_packed.size()) return false;
    if (deflated) {
        m_plain.resize(info.uncompressed_size);
        size_t produced = 0;
        const libdeflate_result r = libdeflate_deflate_decompress(m_inflater.get(), m_packed.data(), have,
                                                                  m_plain.data(), m_plain.size(), &produced);
        if (r != LIBDEFLATE_SUCCESS || produced != m_plain.size()) return false;
    } else {
        m_plain.swap(m_packed);
    }
    if (libdeflate_crc32(0, m_plain.data(), m_plain.size()) != info.crc) return false;
    damaged = false;
    return true;
}

}  // namespace Korvo
