// SideTable: the pieces per side the level screen offers, by piece-count index,
// and how far each game mode goes in it. The one table: the play options, the
// level screen, the resume record and the in-progress screen all read it, so a
// stored side can be held to what the player could have chosen.
//
//   index 0..21 -> 3, 4, ..., 14, 16, 18, ..., 28, 32, 36, 40
//   largest index 21 (jigsaw), 7 (switch), 5 (slider), 7 (rotation), that is
//   largest side 40, 10, 8, 10.
//
// Pure functions; any thread.
#pragma once

class SideTable {
public:
    SideTable() = delete;

    static constexpr int kModes = 4;
    static constexpr int kIndexCount = 22;
    // The smallest side a game is opened with (a stored side below reads as it).
    static constexpr int kMinSide = 2;

    // Pieces per side of index i; i is clamped to 0..21 first.
    static int SideOfIndex(int index);
    // The index of a side; 0 for a side not in the table.
    static int SlotOfSide(int side);
    // The largest piece-count index of the mode (21, 7, 5, 7); 0 for a mode
    // outside 0..3.
    static int MaxIndex(int mode);
    // The largest side of the mode (40, 10, 8, 10); 0 for a mode outside 0..3.
    static int MaxSide(int mode);
    // Whether a stored side may be opened in the mode: any side up to MaxSide
    // (one below 2 opens as 2); false for every side of a mode outside 0..3.
    static bool Opens(int mode, int side);
};
