// Resource packages as the game's package loader reads them: a header
// (version 1, magic 0x822a3f09, count), 40-byte directory records (offset,
// size, NUL-terminated name of at most 31 bytes) and the entry data, the
// whole plain text then sealed as one cipher frame.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace assetmaker {

class PackageBuilder {
 public:
  // Adds an entry; returns false (and adds nothing) for a name longer than 31
  // bytes or one already present.
  bool add(const std::string& name, std::vector<uint8_t> data);
  size_t size() const { return entries_.size(); }
  // The plain package bytes, entries in the order they were added.
  std::vector<uint8_t> plain() const;
  // The enciphered file as shipped.
  std::vector<uint8_t> sealed() const;

 private:
  std::vector<std::pair<std::string, std::vector<uint8_t>>> entries_;
};

}  // namespace assetmaker
