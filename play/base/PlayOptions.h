// PlayOptions: what the per-mode play-option bytes of the settings block mean,
// read and written in place in a CGameData (the storage record's block).
//
// Mode m owns bytes 32 m to 32 m + 31; its first byte is the piece-count
// index. Offsets inside a mode's block are CGameData::ModeOption. A switch byte
// counts as on for any value other than 0.
//
// The piece-count index selects the pieces per side from the side table
// (data/SideTable.h holds the one copy)
//   index 0..21 -> 3, 4, ..., 14, 16, 18, ..., 28, 32, 36, 40
// and is also the record slot of a picture's records. Each mode has its own
// largest index: 21 (jigsaw), 7 (switch), 5 (slider), 7 (rotation).
//
// Main thread only (the block belongs to the storage record).
#pragma once

#include <cstdint>

class CGameData;

class PlayOptions {
public:
    PlayOptions() = delete;

    static constexpr int kModes = 4;
    static constexpr int kIndexCount = 22;
    static constexpr int kBackgroundCount = 16;

    // ---- the side table -------------------------------------------------------
    // Pieces per side of index i; i is clamped to 0..21 first.
    static int SideOfIndex(int index);
    // The index (= record slot) of a side; 0 for a side not in the table (3,
    // odd sides above 14, 30, 34, 38, anything above 40 all share slot 0).
    static int SlotOfSide(int side);
    // The largest piece-count index of the mode (21, 7, 5, 7); 0 for another mode.
    static int MaxIndex(int mode);

    // ---- byte numbers of the settings block -----------------------------------
    // Byte 32 mode; -1 for a mode outside 0..3.
    static int PieceCountByte(int mode);
    // The play background: 3, 34, 67, 98; -1 for another mode.
    static int BackgroundByte(int mode);
    // The grid modes' piece-frame switch (33, 66, 97) and frame colour (35, 68,
    // 99); -1 for mode 0 and modes outside 0..3.
    static int FrameShownByte(int mode);
    static int FrameColourByte(int mode);

    // ---- reading and writing --------------------------------------------------
    // The mode's piece-count index. A stored value above the mode's largest
    // index (only a damaged file holds one) is clamped and the clamped value
    // written back. 0 for a mode outside 0..3.
    static int PieceCountIndex(CGameData& block, int mode);
    // Stores a piece-count index, clamped to 0..MaxIndex(mode); nothing for a
    // mode outside 0..3.
    static void SetPieceCountIndex(CGameData& block, int mode, int index);
    // SideOfIndex(PieceCountIndex(block, mode)).
    static int Side(CGameData& block, int mode);

    // The mode's background byte as stored (0 for a mode outside 0..3).
    static int Background(const CGameData& block, int mode);
    // Stores a background index (nothing for a mode outside 0..3 or an index
    // outside 0..15).
    static void SetBackground(CGameData& block, int mode, int index);

    // Whether a switch byte is on (any value but 0).
    static bool IsOn(const CGameData& block, int byte);

    // Mode 0's piece shape style: 1, 2, 3, 4 or 5 as stored, any other value 1.
    static int ShapeStyle(const CGameData& block);
    // Mode 0's start arrangement 0..3; a stored value of 4 or more is read as 1
    // and written back as 1.
    static int StartArrangement(CGameData& block);
    // A grid mode's frame colour byte as stored (the play scene draws any
    // value outside 1..7 black); 0 for mode 0 and modes outside 0..3.
    static int FrameColour(const CGameData& block, int mode);
};
