#include "tests/fuzz/FuzzTarget.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fuzzsupport {

const std::string& ScratchDir() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vestro-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        std::atexit([] { std::filesystem::remove_all(ScratchDir()); });
        return pattern + "/";
    }();
    return dir;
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
