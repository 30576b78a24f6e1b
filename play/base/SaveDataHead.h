// The 60-byte header at the front of every in-progress save, and the names of
// the save file it opens.
//
// Plain layout (little-endian):
//   0   int32   magic 0x7FD8A332
//   4   int32   mode, 0 to 3
//   8   int32   side (pieces per side)
//   12  int32   picture, from 1
//   16  int32   paramEx of the game
//   20  int32   seconds of play so far
//   24  int32   moves so far
//   28  uint8   seed, 0 to 254 (the jigsaw grows its piece shapes from it)
//   29  uint8   flags: bit 7 while the jigsaw's table is locked
//   30  30      reserved, zero
// The mode's payload follows at byte 60.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class PackageInfo;

// The five numbers that name a save.
struct SaveDataHead {
    static constexpr int32_t kMagic = 0x7FD8A332;

    int32_t magic = kMagic;
    int32_t mode = 0;
    int32_t side = 0;
    int32_t picture = 0;
    int32_t paramEx = 0;

    bool operator==(const SaveDataHead& other) const
    {
        return magic == other.magic && mode == other.mode && side == other.side && picture == other.picture &&
               paramEx == other.paramEx;
    }
    bool operator!=(const SaveDataHead& other) const { return !(*this == other); }

    // The package's save folder + "/" + mode_paramEx_side_picture.sav; "" when
    // the package name could not be a folder name (PackageInfo::IsSafeName),
    // so that no save is written or read outside the folder.
    std::string GetSaveFileName(const PackageInfo& package) const;
    // The same relative to the external writable folder (package name + "/" +
    // file name), the form the resume record keeps; "" likewise.
    std::string GetRelativeSaveFileName(const PackageInfo& package) const;
    // Both for the current choice's package. Main thread.
    std::string GetSaveFileName() const;
    std::string GetRelativeSaveFileName() const;
};

struct SaveHeader {
    static constexpr size_t kSize = 60;
    static constexpr size_t kReservedSize = 30;
    static constexpr uint8_t kTableLocked = 0x80;

    SaveDataHead head;
    int32_t seconds = 0;
    int32_t moves = 0;
    uint8_t seed = 0;
    uint8_t flags = 0;
    std::array<uint8_t, kReservedSize> reserved{};

    // The 60 plain bytes.
    std::array<uint8_t, kSize> ToBytes() const;
    // Reads the first 60 bytes; false (header untouched) when fewer are given.
    bool FromBytes(const uint8_t* bytes, size_t length);
};
