#include "data/SideTable.h"

namespace {

constexpr int kSides[SideTable::kIndexCount] = {3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 40};
constexpr int kMaxIndex[SideTable::kModes] = {21, 7, 5, 7};

bool ValidMode(int mode) { return mode >= 0 && mode < SideTable::kModes; }

}  // namespace

int SideTable::SideOfIndex(int index)
{
    if (index < 0) index = 0;
    if (index >= kIndexCount) index = kIndexCount - 1;
    return kSides[index];
}

int SideTable::SlotOfSide(int side)
{
    for (int i = 0; i < kIndexCount; ++i)
        if (kSides[i] == side) return i;
    return 0;
}

int SideTable::MaxIndex(int mode) { return ValidMode(mode) ? kMaxIndex[mode] : 0; }

int SideTable::MaxSide(int mode) { return ValidMode(mode) ? kSides[kMaxIndex[mode]] : 0; }

bool SideTable::Opens(int mode, int side) { return ValidMode(mode) && side <= MaxSide(mode); }
