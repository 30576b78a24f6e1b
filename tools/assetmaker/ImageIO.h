// Picture encoders of the maker: PNG (8-bit RGBA, colour type 6) and baseline
// JPEG, both into memory, both deterministic (no time or text chunks).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetmaker/Canvas.h"

namespace assetmaker {

std::vector<uint8_t> EncodePng(const Canvas& canvas);
// Drops alpha (composited over white first); quality 1..100.
std::vector<uint8_t> EncodeJpeg(const Canvas& canvas, int quality = 90);

}  // namespace assetmaker
