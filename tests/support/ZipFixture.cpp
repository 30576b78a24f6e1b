/*
 * Builds zip archives with minizip: WriteZip writes one to a path, and ZipBytes has it write into
 * a scratch folder and reads the file back.
 */
#include "tests/support/ZipFixture.h"

#include <minizip/zip.h>

#include "tests/support/TempDir.h"

namespace testsupport {

bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        if (zipOpenNewFileInZip(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION) != ZIP_OK) {
            ok = false;
            break;
        }
        if (!entry.content.empty() &&
            zipWriteInFileInZip(zip, entry.content.data(), unsigned(entry.content.size())) != ZIP_OK)
            ok = false;
        zipCloseFileInZip(zip);
    }
    // Closed after a failed entry too, which frees the handle; closing writes the archive's
    // directory, so its result counts as well.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

bool ZipBytes(const std::vector<ZipEntry>& entries, std::string* bytes)
{
    bytes->clear();
    // Removed on return, so the bytes are read first.
    const TempDir scratch;
    if (!WriteZip(scratch.file("archive.zip"), entries)) return false;
    *bytes = scratch.read("archive.zip");
    return true;
}

}  // namespace testsupport
