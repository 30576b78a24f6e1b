/*
 * Copies a string or a whole file into a byte vector.
 */
#include "tools/assetmaker/FileBytes.h"

#include <fstream>
#include <iterator>

namespace assetmaker {

std::vector<uint8_t> ToBytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

bool ReadFile(const std::string& path, std::vector<uint8_t>& out)
{
    // Binary mode prevents line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Replaces earlier contents; an empty file gives an empty `out` and true.
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace assetmaker
