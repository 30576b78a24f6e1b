#pragma once
// What every fuzz target defines: the entry that takes one input, and the seeds
// made by the project's own writers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Seeds for this target, made with the game's own writers.
std::vector<std::string> FuzzSeeds();

namespace fuzz_test {
// A scratch folder for this process (made on first use, ending in "/").
const std::string& ScratchDir();
// Writes bytes to ScratchDir() + name and returns the path.
std::string WriteScratch(const std::string& name, const uint8_t* data, size_t size);
// Removes everything inside the scratch folder.
void ClearScratch();
}  // namespace fuzz_test
