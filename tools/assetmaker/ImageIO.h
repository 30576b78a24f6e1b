// The maker's pictures leave it through the engine's own encoders (ve::Image),
// the same code the game's own saves use: PNG as 8-bit RGBA (colour type 6) and
// baseline JPEG, both into memory, both deterministic (no time or text chunks).
// Any thread (each call uses its own picture).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetmaker/Canvas.h"

namespace assetmaker {

// The canvas as an RGBA PNG; empty on an encoder error.
std::vector<uint8_t> EncodePng(const Canvas& canvas);
// Drops alpha (composited over white first); quality 1..100. Empty on an encoder error.
std::vector<uint8_t> EncodeJpeg(const Canvas& canvas, int quality = 90);

}  // namespace assetmaker
