// Lays a UTF-8 text out in lines (explicit newlines and word wrap) with one font
// face, and rasterises the result into an RGBA bitmap with an optional outline.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/FontFace.h"

namespace ve {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Decodes UTF-8; a malformed or truncated sequence becomes U+FFFD (one per bad byte).
std::u32string decodeUtf8(const std::string& text);

struct TextLayoutParams {
    float maxLineWidth = 0.0f;  // > 0: words wrap to stay within it (pixels)
    float boxWidth = 0.0f;      // > 0: fixed box width (also the wrap width without maxLineWidth)
    float boxHeight = 0.0f;     // > 0: fixed box height (text outside it is cut)
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    int padding = 0;  // margin around the text on every side (outline width)
};

// Main thread only, like the faces it reads.
class TextLayout {
public:
    struct PlacedGlyph {
        char32_t codePoint;
        int line;
        float penX;       // pen position of the glyph's origin from the box's left edge
        float baselineY;  // baseline from the box's top edge (down is positive)
    };

    // Lays `text` out; replaces any previous result.
    void layout(FontFace& face, const std::string& text, const TextLayoutParams& params);

    int lineCount() const { return static_cast<int>(lineWidths_.size()); }
    const std::vector<float>& lineWidths() const { return lineWidths_; }
    // The box the text was laid into, pixels (given box sizes, else the text's extent
    // plus the padding); 0 x 0 for an empty text without a box.
    float width() const { return width_; }
    float height() const { return height_; }
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }

    // Renders the laid-out glyphs into ceil(width) x ceil(height) straight-alpha RGBA
    // pixels (row 0 at the top). The outline, when outlineWidth > 0, is the text's
    // coverage grown by that many pixels in `outline`, under the text in `color`.
    // Bitmaps are capped at 4096 pixels a side; text beyond is cut.
    void rasterize(FontFace& face, const uint8_t color[4], const uint8_t outline[4], int outlineWidth,
                   std::vector<uint8_t>& rgba, int& outWidth, int& outHeight) const;

private:
    std::vector<float> lineWidths_;
    std::vector<PlacedGlyph> glyphs_;
    float width_ = 0.0f;
    float height_ = 0.0f;
};

}  // namespace ve
