// Sprite sheets: frames packed on shelves into one picture, with the property
// list (frames: "frame", "offset", "rotated", "sourceColorRect", "sourceSize";
// metadata: "format", "size", "textureFileName") that the engine's frame cache reads.
#pragma once

#include <string>
#include <vector>

#include "tools/assetmaker/Canvas.h"

namespace assetmaker {

struct SheetFrame {
    std::string name;   // with ".png"
    Canvas art;         // the untrimmed picture
    bool trim = false;  // cut transparent borders, keeping offset and source size
};

struct PackedSheet {
    Canvas picture;
    std::string plist;
    bool ok = false;
    std::string error;
};

// Packs the frames (sorted by height, then name, for stable output) into a
// sheet at most maxWidth wide.
PackedSheet PackSheet(std::vector<SheetFrame> frames, const std::string& textureName, int maxWidth);

}  // namespace assetmaker
