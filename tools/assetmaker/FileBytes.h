// Whole files and texts as the maker's byte buffers. Any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetmaker {

// The text's bytes as they stand.
std::vector<uint8_t> ToBytes(const std::string& s);
// The whole file at `path` into `out`; false when it cannot be opened.
bool ReadFile(const std::string& path, std::vector<uint8_t>& out);

}  // namespace assetmaker
