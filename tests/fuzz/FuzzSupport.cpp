#include "tests/fuzz/FuzzTarget.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fuzzsupport {

const std::string& ScratchDir() {
    // Never destroyed, so that the exit handler that removes it can still read it.
    static const std::string* dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vestro-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        auto* path = new std::string(pattern + "/");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchDir(), ignored);
        });
        return path;
    }();
    return *dir;
}

std::string WriteScratch(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = ScratchDir() + name;
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    return path;
}

void ClearScratch() {
    for (const auto& entry : std::filesystem::directory_iterator(ScratchDir()))
        std::filesystem::remove_all(entry.path());
}

}  // namespace fuzzsupport
