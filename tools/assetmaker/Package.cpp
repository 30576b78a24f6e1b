/*
 * Collects named byte blocks in memory and lays them out as one flat package: a fixed header, a
 * directory, then the payloads back to back. Names are checked on entry, so plain() copies them
 * into fixed-width records without testing them again.
 */
#include "tools/assetmaker/Package.h"

#include <cstring>

#include "tools/assetmaker/Cipher.h"

namespace assetmaker {

namespace {
void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
}
}  // namespace

bool PackageBuilder::add(const std::string& name, std::vector<uint8_t> data) {
  if (name.empty() || name.size() > 31) return false;
  for (const auto& e : entries_)
    if (e.first == name) return false;
  entries_.emplace_back(name, std::move(data));
  return true;
}

std::vector<uint8_t> PackageBuilder::plain() const {
  const size_t head = 12 + 40 * entries_.size();
  size_t total = head;
  for (const auto& e : entries_) total += e.second.size();
  std::vector<uint8_t> out(total, 0);
  PutU32(out, 0, 1);
  PutU32(out, 4, 0x822a3f09u);
  PutU32(out, 8, uint32_t(entries_.size()));
  size_t offset = head;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const auto& e = entries_[i];
    const size_t rec = 12 + 40 * i;
    PutU32(out, rec, uint32_t(offset));
    PutU32(out, rec + 4, uint32_t(e.second.size()));
    // At most 31 name bytes go into a 32-byte field of the zero-filled buffer, so the terminator
    // is already there.
    std::memcpy(&out[rec + 8], e.first.data(), e.first.size());
    if (!e.second.empty()) std::memcpy(&out[offset], e.second.data(), e.second.size());
    offset += e.second.size();
  }
  return out;
}

std::vector<uint8_t> PackageBuilder::sealed() const { return Seal(plain()); }

}  // namespace assetmaker
