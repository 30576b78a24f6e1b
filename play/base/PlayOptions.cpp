/*
 * Maps each play mode's options to bytes of the shared CGameData block and reads or writes them
 * there. The *Byte functions compute an index, with -1 meaning that the mode has no such option;
 * the accessors built on them turn -1 into 0 or do nothing. Sides, slots and index limits come
 * from SideTable.
 */
#include "play/base/PlayOptions.h"

#include "data/CGStorageData.h"
#include "data/SideTable.h"

namespace {

static_assert(PlayOptions::kModes == SideTable::kModes && PlayOptions::kIndexCount == SideTable::kIndexCount,
              "the play options read the side table");

bool ValidMode(int mode) { return mode >= 0 && mode < PlayOptions::kModes; }

// The byte of a mode option; -1 for a mode outside 0..3.
int ModeByte(int mode, int option) { return ValidMode(mode) ? mode * CGameData::kModeBlockSize + option : -1; }

}  // namespace

int PlayOptions::SideOfIndex(int index) { return SideTable::SideOfIndex(index); }

int PlayOptions::SlotOfSide(int side) { return SideTable::SlotOfSide(side); }

int PlayOptions::MaxIndex(int mode) { return SideTable::MaxIndex(mode); }

int PlayOptions::PieceCountByte(int mode) { return ModeByte(mode, CGameData::kSliderPos); }

int PlayOptions::BackgroundByte(int mode)
{
    switch (mode) {
    case 0: return ModeByte(mode, CGameData::kJigsawBackground);
    case 2: return ModeByte(mode, CGameData::kSliderBackground);
    // Modes 1 and 3 share this option offset but stay apart through their own mode blocks. An
    // invalid mode also lands here, and ModeByte turns it into -1.
    default: return ModeByte(mode, CGameData::kGridBackground);
    }
}

int PlayOptions::FrameShownByte(int mode)
{
    if (mode == 0) return -1;
    return ModeByte(mode, mode == 2 ? CGameData::kSliderFrameShown : CGameData::kGridFrameShown);
}

int PlayOptions::FrameColourByte(int mode)
{
    if (mode == 0) return -1;
    return ModeByte(mode, mode == 2 ? CGameData::kSliderFrameColour : CGameData::kGridFrameColour);
}

// The block is not const because a stored index above the mode's maximum is lowered in place, so
// later readers see the corrected value too.
int PlayOptions::PieceCountIndex(CGameData& block, int mode)
{
    const int byte = PieceCountByte(mode);
    if (byte < 0) return 0;
    if (block[byte] > MaxIndex(mode)) block[byte] = static_cast<uint8_t>(MaxIndex(mode));
    return block[byte];
}

void PlayOptions::SetPieceCountIndex(CGameData& block, int mode, int index)
{
    const int byte = PieceCountByte(mode);
    if (byte < 0) return;
    if (index < 0) index = 0;
    if (index > MaxIndex(mode)) index = MaxIndex(mode);
    block[byte] = static_cast<uint8_t>(index);
}

int PlayOptions::Side(CGameData& block, int mode) { return SideOfIndex(PieceCountIndex(block, mode)); }

int PlayOptions::Background(const CGameData& block, int mode)
{
    const int byte = BackgroundByte(mode);
    return byte < 0 ? 0 : block[byte];
}

// Unlike the piece count, an index out of range is ignored rather than clamped, and the earlier
// choice stays.
void PlayOptions::SetBackground(CGameData& block, int mode, int index)
{
    const int byte = BackgroundByte(mode);
    if (byte < 0 || index < 0 || index >= kBackgroundCount) return;
    block[byte] = static_cast<uint8_t>(index);
}

// There is no check for -1 here, so callers must first rule out a mode without the option, such as
// mode 0 with FrameShownByte.
bool PlayOptions::IsOn(const CGameData& block, int byte) { return block[byte] != 0; }

int PlayOptions::ShapeStyle(const CGameData& block)
{
    const int style = block[CGameData::kJigsawShapeSet];
    // The fallback to 1 affects only the result; the stored byte stays as it is.
    return style >= 1 && style <= 5 ? style : 1;
}

int PlayOptions::StartArrangement(CGameData& block)
{
    uint8_t& byte = block[CGameData::kJigsawRearrange];
    // Here the correction is written back: a stored 7 becomes 1 in the block, while 0 to 3 pass
    // unchanged.
    if (byte >= 4) byte = 1;
    return byte;
}

int PlayOptions::FrameColour(const CGameData& block, int mode)
{
    const int byte = FrameColourByte(mode);
    return byte < 0 ? 0 : block[byte];
}
