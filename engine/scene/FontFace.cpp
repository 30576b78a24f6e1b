/*
 * Opens fonts through FreeType and caches them at two levels: file bytes by key, and faces by key
 * and size. A request tries the face cache, then the bytes, and calls the reader only when both
 * miss. Each face renders a glyph on first use and keeps the result, so later layouts cost one map
 * lookup.
 */
#include "engine/scene/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace ve {

namespace {

// Starts FreeType on first use and is not retried after a failure; the null result then makes
// every get() return null.
FT_Library library()
{
    // One library for the process; FreeType frees it with the process.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

struct Cache {
    std::map<std::string, std::shared_ptr<const std::vector<unsigned char>>> files;
    std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> faces;
};

Cache& cache()
{
    static Cache c;
    return c;
}

// Rounds 26.6 fixed point to the nearest pixel: 100 is 1.56 pixels, and (100 + 32) >> 6 gives 2.
int roundedPixels(long v26_6) { return static_cast<int>((v26_6 + 32) >> 6); }

}  // namespace

std::shared_ptr<FontFace> FontFace::get(const std::string& key, float pixelSize,
                                        const std::function<bool(std::vector<unsigned char>&)>& read)
{
    // Written as a negated comparison so that NaN is rejected too.
    if (!(pixelSize > 0.0f) || pixelSize > 4096.0f || !library()) return nullptr;
    // Sizes are kept in 1/64 pixel, the precision FreeType works in.
    const int size64 = static_cast<int>(std::lround(pixelSize * 64.0f));
    // A tiny positive size can still round to zero: 0.005 * 64 is 0.32.
    if (size64 <= 0) return nullptr;
    Cache& c = cache();
    auto faceKey = std::make_pair(key, size64);
    auto found = c.faces.find(faceKey);
    if (found != c.faces.end()) return found->second;

    std::shared_ptr<const std::vector<unsigned char>> bytes;
    auto file = c.files.find(key);
    if (file != c.files.end()) {
        bytes = file->second;
    } else {
        auto data = std::make_shared<std::vector<unsigned char>>();
        if (!read || !read(*data) || data->empty()) return nullptr;
        bytes = data;
    }

    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library(), bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &face) != 0)
        return nullptr;
    if (FT_Set_Char_Size(face, 0, size64, 72, 72) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    std::shared_ptr<FontFace> result(new FontFace());
    // FreeType reads a memory face from the caller's buffer without copying it, so the face must
    // hold the bytes for as long as it is open. The destructor body closes the face before this
    // member is released.
    result->bytes_ = bytes;
    result->face_ = face;
    result->pixelSize_ = static_cast<float>(size64) / 64.0f;
    result->lineHeight_ = std::max(1, roundedPixels(face->size->metrics.height));
    result->ascender_ = roundedPixels(face->size->metrics.ascender);
    // Stored only after everything succeeded, so a failed read or open is tried afresh next time.
    c.files[key] = bytes;
    c.faces[faceKey] = result;
    return result;
}

void FontFace::purgeCache()
{
    Cache& c = cache();
    c.faces.clear();
    c.files.clear();
}

FontFace::~FontFace()
{
    if (face_) FT_Done_Face(face_);
}

const FontGlyph& FontFace::glyph(char32_t codePoint)
{
    auto found = glyphs_.find(codePoint);
    if (found != glyphs_.end()) return found->second;
    // If loading fails, the empty glyph with zero advance is cached as well. A blank such as a
    // space keeps its advance but has no coverage.
    FontGlyph g;
    FT_UInt index = FT_Get_Char_Index(face_, codePoint);
    if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) == 0) {
        FT_GlyphSlot slot = face_->glyph;
        g.advance = static_cast<float>(slot->advance.x) / 64.0f;
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bm = slot->bitmap;
            g.width = static_cast<int>(bm.width);
            g.rows = static_cast<int>(bm.rows);
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.coverage.resize(static_cast<size_t>(g.width) * g.rows);
            for (int y = 0; y < g.rows; ++y) {
                // Source rows are pitch bytes apart, which may exceed the width; the copy packs
                // them tightly.
                const unsigned char* src = bm.buffer + static_cast<long>(y) * bm.pitch;
                std::copy(src, src + g.width, g.coverage.begin() + static_cast<long>(y) * g.width);
            }
        }
    }
    // Growing an unordered_map does not move its elements, so references handed out earlier stay
    // valid.
    return glyphs_.emplace(codePoint, std::move(g)).first->second;
}

}  // namespace ve
