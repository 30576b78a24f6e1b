/*
 * Builds a save's file names from its five numbers and converts the save header to and from its 60
 * plain bytes. The name methods without a parameter pass on the current package, so they go
 * through the same folder-name check. ToBytes and FromBytes mirror each other offset by offset: a
 * change to one needs the same change in the other.
 */
#include "play/base/SaveDataHead.h"

#include <cstring>

#include "data/GData.h"
#include "data/InprogressMgr.h"
#include "data/PackageInfo.h"

std::string SaveDataHead::GetSaveFileName(const PackageInfo& package) const
{
    if (!PackageInfo::IsSafeName(package.name)) return "";
    return InprogressData::GetSaveFileName(package, mode, paramEx, side, picture);
}

std::string SaveDataHead::GetRelativeSaveFileName(const PackageInfo& package) const
{
    if (!PackageInfo::IsSafeName(package.name)) return "";
    return InprogressData::GetRelativeSaveFileName(package, mode, paramEx, side, picture);
}

std::string SaveDataHead::GetSaveFileName() const { return GetSaveFileName(CGData::Instance().GetPackage()); }

std::string SaveDataHead::GetRelativeSaveFileName() const
{
    return GetRelativeSaveFileName(CGData::Instance().GetPackage());
}

namespace {

// Shifting an unsigned copy gives the same bytes whatever the host's byte order: 300 (0x12C)
// becomes 2C 01 00 00.
void PutInt(uint8_t* at, int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

int32_t GetInt(const uint8_t* at)
{
    uint32_t v = 0;
    // Widened before the shift, since a byte of 0x80 or more moved up 24 bits would overflow an
    // int.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(at[i]) << (8 * i);
    return static_cast<int32_t>(v);
}

}  // namespace

std::array<uint8_t, SaveHeader::kSize> SaveHeader::ToBytes() const
{
    std::array<uint8_t, kSize> out{};
    const int32_t ints[7] = {head.magic, head.mode, head.side, head.picture, head.paramEx, seconds, moves};
    for (int i = 0; i < 7; ++i) PutInt(&out[static_cast<size_t>(4 * i)], ints[i]);
    out[28] = seed;
    out[29] = flags;
    std::memcpy(&out[30], reserved.data(), kReservedSize);
    return out;
}

bool SaveHeader::FromBytes(const uint8_t* bytes, size_t length)
{
    // Only the length is checked here; PlaySaveFile::Read compares the naming numbers and refuses
    // negative seconds or moves.
    if (bytes == nullptr || length < kSize) return false;
    head.magic = GetInt(bytes);
    head.mode = GetInt(bytes + 4);
    head.side = GetInt(bytes + 8);
    head.picture = GetInt(bytes + 12);
    head.paramEx = GetInt(bytes + 16);
    seconds = GetInt(bytes + 20);
    moves = GetInt(bytes + 24);
    seed = bytes[28];
    flags = bytes[29];
    std::memcpy(reserved.data(), bytes + 30, kReservedSize);
    return true;
}
