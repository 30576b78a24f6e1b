// Captions drawn with FreeType from one TrueType file. Not thread-safe: each
// thread that draws text makes its own TextRenderer.
#pragma once

#include <string>

#include "tools/assetmaker/Canvas.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace assetmaker {

class TextRenderer {
public:
    // Opens the font file; ok() tells whether it could be read.
    explicit TextRenderer(const std::string& fontPath);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool ok() const { return face_ != nullptr; }
    // Width in pixels of one line at the pixel size (UTF-8 bytes taken as Latin-1).
    float measure(const std::string& text, int pixelSize);
    // The height of a capital letter above the baseline at the pixel size.
    float capHeight(int pixelSize);
    // Draws one line with its baseline at y, starting at x.
    void draw(Canvas& canvas, const std::string& text, float x, float baseline, int pixelSize, const Rgba& color);
    // Draws one line centred on (cx, cy), shrinking the size until it fits maxWidth.
    void drawCentred(Canvas& canvas, const std::string& text, float cx, float cy, int pixelSize, float maxWidth,
                     const Rgba& color);

private:
    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace assetmaker
