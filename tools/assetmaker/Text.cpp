/*
 * Measures and draws single lines of text on a Canvas with FreeType. One face is opened at
 * construction and kept for the object's life. Its pixel size and glyph slot are shared by the
 * methods, so each of them sets the size again before it loads glyphs. Without a face, widths are
 * zero, the cap height is an estimate and drawing does nothing.
 */
#include "tools/assetmaker/Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace assetmaker {

TextRenderer::TextRenderer(const std::string& fontPath)
{
    if (FT_Init_FreeType(&lib_) != 0) {
        lib_ = nullptr;
        return;
    }
    if (FT_New_Face(lib_, fontPath.c_str(), 0, &face_) != 0) face_ = nullptr;
}

TextRenderer::~TextRenderer()
{
    // The face belongs to the library, so it has to be released first.
    if (face_) FT_Done_Face(face_);
    if (lib_) FT_Done_FreeType(lib_);
}

float TextRenderer::measure(const std::string& text, int pixelSize)
{
    if (!face_) return 0;
    FT_Set_Pixel_Sizes(face_, 0, pixelSize);
    float w = 0;
    for (unsigned char ch : text) {
        if (FT_Load_Char(face_, ch, FT_LOAD_DEFAULT) != 0) continue;
        // Advances are in 1/64 pixel: 640 means 10 pixels.
        w += face_->glyph->advance.x / 64.0f;
    }
    return w;
}

float TextRenderer::capHeight(int pixelSize)
{
    if (!face_) return pixelSize * 0.72f;
    FT_Set_Pixel_Sizes(face_, 0, pixelSize);
    if (FT_Load_Char(face_, 'H', FT_LOAD_DEFAULT) != 0) return pixelSize * 0.72f;
    return face_->glyph->metrics.horiBearingY / 64.0f;
}

void TextRenderer::draw(Canvas& canvas, const std::string& text, float x, float baseline, int pixelSize,
                        const Rgba& color)
{
    if (!face_) return;
    FT_Set_Pixel_Sizes(face_, 0, pixelSize);
    float pen = x;
    for (unsigned char ch : text) {
        if (FT_Load_Char(face_, ch, FT_LOAD_RENDER) != 0) continue;
        FT_GlyphSlot g = face_->glyph;
        // The pen keeps its fraction and is rounded only for placing, so rounding errors do not
        // add up along the line.
        int ox = int(std::lround(pen)) + g->bitmap_left;
        int oy = int(std::lround(baseline)) - g->bitmap_top;
        for (unsigned r = 0; r < g->bitmap.rows; ++r)
            for (unsigned c = 0; c < g->bitmap.width; ++c) {
                // Rows are pitch bytes apart, which may be more than the width. Each byte is a
                // coverage from 0 to 255.
                unsigned char v = g->bitmap.buffer[r * g->bitmap.pitch + c];
                if (v) canvas.blend(ox + int(c), oy + int(r), color, v / 255.0f);
            }
        pen += g->advance.x / 64.0f;
    }
}

void TextRenderer::drawCentred(Canvas& canvas, const std::string& text, float cx, float cy, int pixelSize,
                               float maxWidth, const Rgba& color)
{
    if (!face_ || text.empty()) return;
    int size = pixelSize;
    while (size > 6 && measure(text, size) > maxWidth) --size;
    float w = measure(text, size);
    FT_Set_Pixel_Sizes(face_, 0, size);
    // Centre on the cap height so captions sit visually in the middle.
    float capHeight = size * 0.72f;
    draw(canvas, text, cx - w / 2, cy + capHeight / 2, size, color);
}

}  // namespace assetmaker
