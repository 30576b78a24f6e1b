// Stand-in art for sprite frames: buttons, icons, boxes, bars and panels drawn
// from a manifest look (shape, color, caption, icon, ...).
#pragma once

#include <string>
#include <vector>

#include "tools/assetmaker/Canvas.h"
#include "tools/assetmaker/Manifest.h"
#include "tools/assetmaker/Text.h"

namespace assetmaker {

// Draws one frame of the entry's size (plus its transparent margin, look key
// "margin"). state: 1 normal, 2 selected (brighter), 3 disabled (gray); for
// switches, the state index + 1 chooses the look of "state<k>" keys.
Canvas DrawFrame(const Entry& e, int state, TextRenderer& text);

// Draws an icon into the box (x, y, w, h); known names are listed in Art.cpp.
void DrawIcon(Canvas& c, const std::string& icon, float x, float y, float w, float h, const Rgba& color);

}  // namespace assetmaker
