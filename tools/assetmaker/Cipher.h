// The data-file cipher as the maker applies it: one frame (plain text, CRC-16,
// zero pad, length byte) enciphered block by block under the build's resource
// key, the form in which the game's file reader and package loader expect
// ".cpt" files and packages. Thread-safe: every call keys its own schedule.
#pragma once

#include <cstdint>
#include <vector>

namespace assetmaker {

// Enciphers the whole plain text under BuildSettings::kResourceKey.
std::vector<uint8_t> Seal(const std::vector<uint8_t>& plain);
// Deciphers in place and cuts to the plain length; false for a bad frame.
bool Unseal(std::vector<uint8_t>& bytes);

}  // namespace assetmaker
