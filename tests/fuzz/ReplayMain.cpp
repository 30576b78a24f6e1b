// Replays a fuzz target's seeds and every file in the folders named on the command
// line (missing folders are skipped). With "--seeds-out DIR" it writes the seeds
// into DIR instead, as the starting corpus of a fuzzing run.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/fuzz/FuzzTarget.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    const auto seeds = FuzzSeeds();
    if (argc == 3 && std::string(argv[1]) == "--seeds-out") {
        fs::create_directories(argv[2]);
        for (size_t i = 0; i < seeds.size(); ++i) {
            std::ofstream out(fs::path(argv[2]) / ("seed-" + std::to_string(i)), std::ios::binary);
            out << seeds[i];
        }
        std::printf("wrote %zu seeds to %s\n", seeds.size(), argv[2]);
        return 0;
    }
    size_t runs = 0;
    for (const std::string& seed : seeds) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
        ++runs;
    }
    for (int i = 1; i < argc; ++i) {
        if (!fs::is_directory(argv[i])) continue;
        for (const auto& entry : fs::recursive_directory_iterator(argv[i])) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++runs;
        }
    }
    std::printf("replayed %zu inputs\n", runs);
    return runs > 0 ? 0 : 1;
}
