#pragma once
// Unpacks a zip archive into a folder, entry by entry in archive order.
// Main thread (the download manager runs it in its success report); one object per
// extraction, made on the stack.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct libdeflate_decompressor;

namespace Korvo {

class CUnzip {
public:
    // Entry names longer than this are refused.
    static constexpr int kMaxNameLength = 254;
    // Refuse archives of more entries than this, before anything is unpacked: a
    // package can use 256 pictures, their 256 small copies, a thumbnail and a few
    // folder and settings entries, far below it, while thousands of tiny entries
    // would cost the disk and minutes of unpacking for nothing.
    static constexpr unsigned long kMaxEntries = 1024;
    // Refuse archives whose entries inflate past this many bytes in all: a download
    // of a few megabytes must not be able to fill the disk.
    static constexpr uint64_t kMaxTotalBytes = 1ull << 30;
    // Tests only: the limit of the extractions started afterwards (0 restores
    // kMaxTotalBytes), so that a small archive can stand in for a bomb. Main thread.
    static void SetMaxTotalBytesForTests(uint64_t bytes);
    // The limit in force: kMaxTotalBytes unless a test lowered it.
    static uint64_t MaxTotalBytes();

    CUnzip();

    // Extracts every entry of the archive at `zipFile` into `folder` (a "/" is added
    // when missing; an empty folder means the working folder). `password` may be null
    // or empty. Returns true when every entry was extracted; false, with nothing
    // written, for an archive of more than kMaxEntries entries. The first failing entry
    // stops the extraction; files written before it stay, and the partly written file
    // of the failing entry is removed (a cut file never passes for a whole one).
    bool Extract(const char* zipFile, const char* folder, const char* password);

    // Opens an archive; null for a null path or a failed open. Close it with unzClose.
    static void* OpenFile(const char* zipFile);

    // Extracts the archive's current entry into `folder` (ending in "/").
    bool ExtractOneFile(void* zip, const char* folder, const char* password);

    // The entry names of the archive at `zipFile`, in archive order, into `names`
    // (cleared first). False when it does not open as an archive or a name cannot be
    // read; an empty archive gives true and no names.
    static bool ReadEntryNames(const char* zipFile, std::vector<std::string>& names);

    // True when an entry name stays inside its target folder: not absolute, no ".."
    // component, no backslash (which other systems read as a separator).
    static bool IsSafeEntryName(const char* name);

private:
    // Reads the current entry whole when the archive states its sizes and it is
    // stored or deflated without a password: its stream read at once from the
    // archive's descriptor, one inflate with libdeflate into `m_plain`, checked against the stated size and CRC. False
    // when the entry is not of that kind (nothing read) or its data is damaged (`damaged` set).
    bool ReadWhole(void* zip, const void* info, bool& damaged);

    std::vector<char> m_buffer;           // copy buffer, 64 KiB
    std::vector<unsigned char> m_packed;  // an entry's raw data, for ReadWhole
    std::vector<unsigned char> m_plain;   // an entry's inflated data, for ReadWhole
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> m_inflater;
    uint64_t m_written = 0;             // bytes written by this extraction so far
    uint64_t m_limit = kMaxTotalBytes;  // MaxTotalBytes() when the extraction started
    std::vector<std::string> m_made;    // files written and folders made, in order
    int m_archive = -1;                 // the archive, open for reading during Extract
};

}  // namespace Korvo
