// CGStorageData: the process-wide storage record in "save.dat": the 256-byte
// settings block (the play options of each mode and a few more settings), the
// 1032-byte statistics block, and two carried blocks.
//
// File layout (little-endian; plain but for the two carried blocks):
//   0        int32     version 4096 (not tested when read)
//   4        int32     magic 0x93E170A2
//   8        int16     n, length of carried block 1 (1 to 32767)
//   10       n bytes   carried block 1: the user identifier and its NUL,
//                      enciphered under the built-in key
//   10+n     256       settings block
//   266+n    1032      statistics block
//   1298+n   136       carried block 2: 128 uninterpreted bytes enciphered
//                      under the user-identifier key
// Main thread only (no locks).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "data/StreamProxy.h"

// The 256-byte settings block. Bytes 0 to 127 are four per-mode blocks of 32
// single-byte options (mode m at 32 m); the screens that use a byte give its
// meaning. Bytes 132 to 255 are not set by the defaults and are written back as
// they were read.
class CGameData {
public:
    static constexpr int kSize = 256;
    static constexpr int kModeBlockSize = 32;
    // Bytes 0 to kDefaultedBytes - 1 take the defaults; the rest are kept.
    static constexpr int kDefaultedBytes = 132;

    // Offsets inside a mode's block.
    enum ModeOption {
        kSliderPos = 0,  // every mode: the level screen's piece-count slider
        // mode 0 (classic jigsaw)
        kJigsawRotate = 1,
        kJigsawShapeSet = 2,
        kJigsawBackground = 3,
        kJigsawSnap = 4,
        kJigsawTapToDrag = 5,
        kJigsawAutoScroll = 7,
        kJigsawOutlines = 8,
        kJigsawRearrange = 9,
        kJigsawBoardSize = 10,
        kJigsawInfoHidden = 11,
        kJigsawClock = 12,
        kJigsawGreyBackdrop = 13,
        // mode 1 (switch) and mode 3 (rotation)
        kGridFrameShown = 1,
        kGridBackground = 2,
        kGridFrameColour = 3,
        // mode 2 (slider)
        kSliderNumbers = 1,
        kSliderFrameShown = 2,
        kSliderBackground = 3,
        kSliderFrameColour = 4,
    };

    // The defaults in bytes 0 to 131; the other bytes zero.
    CGameData() { Reset(); }
    // Bytes 0 to 131 back to their defaults; bytes 132 to 255 untouched.
    void Reset();

    // Byte i (0 to 255); out-of-range indexes are the caller's fault.
    uint8_t& operator[](int i) { return bytes_[static_cast<size_t>(i)]; }
    uint8_t operator[](int i) const { return bytes_[static_cast<size_t>(i)]; }
    // Option `option` of mode `mode` (0 to 3): byte 32 mode + option.
    uint8_t& ModeByte(int mode, int option) { return bytes_[static_cast<size_t>(mode * kModeBlockSize + option)]; }
    uint8_t ModeByte(int mode, int option) const { return bytes_[static_cast<size_t>(mode * kModeBlockSize + option)]; }

    uint8_t* Data() { return bytes_.data(); }
    const uint8_t* Data() const { return bytes_.data(); }

private:
    std::array<uint8_t, kSize> bytes_{};
};

// The 1032-byte statistics block: signed 32-bit fields at known offsets, the
// other bytes carried as they are.
class CStatistics {
public:
    static constexpr int kSize = 1032;
    enum Field {
        kReviewCounter = 0,        // level screen's review prompts shown; 255 once accepted
        kPlayTime = 4,             // total play time in whole seconds
        kMusicCycle = 8,           // cycle position of the shuffled music
        kPackageListVersion = 16,  // server package list version last seen
        kCarried1 = 20,            // two numbers written back as read
        kCarried2 = 24,
        kLastMode = 28,  // the play mode last chosen
    };

    // All bytes zero.
    CStatistics() = default;
    // All bytes zero but the review-prompt counter.
    void Reset();

    // The int32 at byte offset `field` (a multiple of 4 below 1032).
    int32_t Get(int field) const;
    void Set(int field, int32_t value);

    int32_t ReviewCounter() const { return Get(kReviewCounter); }
    void SetReviewCounter(int32_t v) { Set(kReviewCounter, v); }
    int32_t PlayTime() const { return Get(kPlayTime); }
    void SetPlayTime(int32_t v) { Set(kPlayTime, v); }
    int32_t MusicCycle() const { return Get(kMusicCycle); }
    void SetMusicCycle(int32_t v) { Set(kMusicCycle, v); }
    int32_t PackageListVersion() const { return Get(kPackageListVersion); }
    void SetPackageListVersion(int32_t v) { Set(kPackageListVersion, v); }
    int32_t LastMode() const { return Get(kLastMode); }
    void SetLastMode(int32_t v) { Set(kLastMode, v); }

    uint8_t* Data() { return bytes_.data(); }
    const uint8_t* Data() const { return bytes_.data(); }

private:
    std::array<uint8_t, kSize> bytes_{};
};

// Raw forms of the blocks: writing writes every byte; reading reads every byte
// and fails the stream when fewer came (the bytes that came stay).
OStreamProxy& operator<<(OStreamProxy& out, const CGameData& block);
IStreamProxy& operator>>(IStreamProxy& in, CGameData& block);
OStreamProxy& operator<<(OStreamProxy& out, const CStatistics& block);
IStreamProxy& operator>>(IStreamProxy& in, CStatistics& block);

class CGStorageData {
public:
    static constexpr int kCarriedBlock2Size = 136;
    // The plain size of carried block 2's record.
    static constexpr int kCarriedRecordSize = 128;

    // The game's one record, built on first use (defaults, zero statistics,
    // no carried block held, empty path, clean). Main thread.
    static CGStorageData* Instance();

    // A record with the settings defaults; the game uses Instance(), tests
    // may make their own.
    CGStorageData() = default;

    // The file path (the scene manager gives the external writable
    // "save.dat").
    void SetFileName(const char* path) { path_ = path != nullptr ? path : ""; }
    const std::string& GetFileName() const { return path_; }

    // Reads the file. False for an empty path, a missing, cut or foreign file,
    // or a carried block 1 that does not decipher to a NUL-terminated text;
    // then bytes 0 to 131 of the settings block return to their defaults and
    // the rest keeps what the failed read put there.
    bool Load();
    // Writes the whole file (atomically) when dirty and a path is set. True
    // when it was written; a failed write keeps the record dirty so that the
    // next save tries again. Inside a SaveWriter::Batch the bytes go to the
    // save writer: true when handed over, and a failed write makes the record
    // dirty again at the next Drain (drain before such a record is destroyed).
    bool Save();
    // Sets the dirty flag, then Save(): SetDirty(true) writes at once,
    // SetDirty(false) only clears the flag. Returns Save()'s result.
    bool SetDirty(bool dirty);
    bool IsDirty() const { return dirty_; }

    // Settings defaults in bytes 0 to 131; statistics and carried block kept.
    void Reset() { gameData_.Reset(); }

    // The blocks, read and written directly by the screens.
    CGameData& GameData() { return gameData_; }
    const CGameData& GameData() const { return gameData_; }
    CStatistics& Statistics() { return statistics_; }
    const CStatistics& Statistics() const { return statistics_; }

private:
    CGameData gameData_;
    CStatistics statistics_;
    // Carried block 2 as the last successful load read it.
    std::array<uint8_t, kCarriedBlock2Size> carried2_{};
    bool hasCarried2_ = false;
    std::string path_;
    bool dirty_ = false;
};
