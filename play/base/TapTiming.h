// TapTiming: what counts as a tap on a play scene's board and pieces, shared by
// every mode: how far a touch may move, and how soon a second tap must follow.
#pragma once

#include <cstdint>

namespace TapTiming {

// A touch whose largest distance from its start stays below this is a tap.
constexpr float kTapDistance = 10.0f;
// A second tap ending at most this many milliseconds after the first is a double tap.
constexpr uint32_t kDoubleTapMs = 499;
// A tap on a piece and then on the board within this many milliseconds moves the piece there.
constexpr uint32_t kTapToDragMs = 1499;

// Elapsed milliseconds from a to b on the wrapping 32-bit clock, less one when it wrapped.
inline uint32_t Elapsed(uint32_t a, uint32_t b)
{
    const uint32_t e = b - a;
    return b < a ? e - 1 : e;
}

}  // namespace TapTiming
