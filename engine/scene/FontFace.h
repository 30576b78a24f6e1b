// One TrueType face at one pixel size, with its rendered glyphs, shared by every
// label that uses the same font file and size.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace ve {

// A glyph rendered as 8-bit coverage, rows top to bottom.
struct FontGlyph {
    int width = 0;                  // bitmap columns
    int rows = 0;                   // bitmap rows
    int left = 0;                   // pen x to the bitmap's left edge, pixels
    int top = 0;                    // baseline to the bitmap's top row, pixels (up is positive)
    float advance = 0.0f;           // pen advance, pixels
    std::vector<uint8_t> coverage;  // width * rows bytes
};

// Main thread only (labels are laid out on the main thread); the cache is not locked.
class FontFace {
public:
    // Reads the font through `read` (called only on a cache miss for this key) and
    // opens it at `pixelSize` (one font unit per pixel at 72 dpi). Faces are kept by
    // (key, size); the bytes of one key are shared by all its sizes.
    // Returns null when `read` fails, the bytes are not a font the library can open,
    // or the size is not positive.
    static std::shared_ptr<FontFace> get(const std::string& key, float pixelSize,
                                         const std::function<bool(std::vector<unsigned char>&)>& read);
    // Drops every cached face and font file (labels keep the faces they hold).
    static void purgeCache();

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    float pixelSize() const { return pixelSize_; }
    // Distance between baselines, and baseline to the top of the line, in pixels.
    int lineHeight() const { return lineHeight_; }
    int ascender() const { return ascender_; }

    // The rendered glyph of a code point (the font's missing-glyph shape when the
    // font has none); the reference stays valid while this face lives.
    const FontGlyph& glyph(char32_t codePoint);

private:
    FontFace() = default;

    std::shared_ptr<const std::vector<unsigned char>> bytes_;
    FT_FaceRec_* face_ = nullptr;
    float pixelSize_ = 0.0f;
    int lineHeight_ = 0;
    int ascender_ = 0;
    std::unordered_map<char32_t, FontGlyph> glyphs_;
};

}  // namespace ve
