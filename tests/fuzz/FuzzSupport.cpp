/*
 * Gives fuzz targets one temporary folder per process, with helpers to write an input into it and
 * to empty it.
 */
#include "tests/fuzz/FuzzTarget.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tests/support/TempDir.h"

namespace fuzz_test {

const std::string& ScratchDir()
{
    // Removed with everything in it when the process exits normally.
    static const testsupport::TempDir dir;
    return dir.path();
}

std::string WriteScratch(const std::string& name, const uint8_t* data, size_t size)
{
    // The name is appended directly, relying on the folder path ending in "/".
    const std::string path = ScratchDir() + name;
    // If the file cannot be opened nothing is written, yet the path is still returned.
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        // An empty input still creates an empty file, and its data pointer, which may be null, is
        // not used.
        if (size) std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    return path;
}

void ClearScratch()
{
    // Removes the contents but keeps the folder, so the path from ScratchDir stays usable.
    for (const auto& entry : std::filesystem::directory_iterator(ScratchDir()))
        std::filesystem::remove_all(entry.path());
}

}  // namespace fuzz_test
