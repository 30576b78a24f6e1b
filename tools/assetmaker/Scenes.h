// Generated pictures: puzzle pictures with distinct regions and details
// (landscapes, towns, gardens, seas, skies, patterns), screen backgrounds and
// thumbnails. Every picture is a pure function of its arguments.
#pragma once

#include <string>

#include "tools/assetmaker/Canvas.h"
#include "tools/assetmaker/Text.h"

namespace assetmaker {

// A puzzle picture of the theme ("nature", "town", "garden", "sea", "space",
// "pattern"; any other name cycles through them) for seed, size x size.
Canvas DrawScene(const std::string& theme, int seed, int size);
// A screen background: soft gradient with large faint shapes and an optional title.
Canvas DrawBackground(const std::string& style, int seed, int width, int height, const std::string& title,
                      TextRenderer& text);
// Area-averaged downscale.
Canvas Downscale(const Canvas& src, int width, int height);

}  // namespace assetmaker
