/*
 * Builds the two statistics lines as text and paints them as filled rectangles, one for each lit
 * font pixel. draw() derives a single scale from the frame size, and the box, padding and glyph
 * cells are all multiples of it. It keeps no state between frames, so the caller passes the
 * figures each time.
 */
#include "engine/core/StatsDisplay.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/Renderer.h"

namespace ve {

namespace {

constexpr int kGlyphW = 3, kGlyphH = 5;

/** The rows of a glyph, top first, the high bit on the left; null for a space
 *  or a character the display never writes. */
const uint8_t* glyph(char c)
{
    static const uint8_t digits[10][kGlyphH] = {
        {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
        {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
    };
    static const uint8_t dot[kGlyphH] = {0, 0, 0, 0, 2};
    static const uint8_t m[kGlyphH] = {0, 6, 7, 5, 5};
    static const uint8_t s[kGlyphH] = {0, 3, 6, 1, 6};
    static const uint8_t q[kGlyphH] = {0, 3, 5, 3, 1};
    static const uint8_t u[kGlyphH] = {0, 5, 5, 5, 3};
    static const uint8_t a[kGlyphH] = {0, 3, 5, 5, 3};
    static const uint8_t d[kGlyphH] = {1, 3, 5, 5, 3};
    if (c >= '0' && c <= '9') return digits[c - '0'];
    switch (c) {
    case '.': return dot;
    case 'm': return m;
    case 's': return s;
    case 'q': return q;
    case 'u': return u;
    case 'a': return a;
    case 'd': return d;
    default: return nullptr;
    }
}

// x and y are the top left corner of the first glyph in frame pixels, with y growing downwards.
// The mask 4 >> col tests bits 4, 2 and 1 for columns 0, 1 and 2.
void drawText(Renderer& renderer, const std::string& text, int x, int y, int scale, const Color4B& color)
{
    for (char c : text) {
        if (const uint8_t* rows = glyph(c)) {
            for (int row = 0; row < kGlyphH; ++row)
                for (int col = 0; col < kGlyphW; ++col)
                    if (rows[row] & (4 >> col))
                        renderer.fillPixelRect(
                            {x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale}, color);
        }
        // Advances for characters without a glyph too, which is how a space gets its width. The
        // extra column is the gap between letters.
        x += (kGlyphW + 1) * scale;
    }
}

}  // namespace

std::string StatsDisplay::frameLine(double frameMs)
{
    char buffer[32];
    // Negative times show as 0.0; 16.66 becomes "16.7 ms". A character added to this text needs a
    // case in glyph(), or it leaves a blank cell.
    std::snprintf(buffer, sizeof buffer, "%.1f ms", std::max(0.0, frameMs));
    return buffer;
}

std::string StatsDisplay::quadLine(uint64_t quads) { return std::to_string(quads) + " quads"; }

void StatsDisplay::draw(Renderer& renderer, double frameMs, uint64_t quads)
{
    if (renderer.width() <= 0 || renderer.height() <= 0) return;
    // Readable on a phone-sized frame: a font pixel grows with the frame.
    const int scale = std::max(1, std::min(renderer.width(), renderer.height()) / 200);
    const std::string lines[2] = {frameLine(frameMs), quadLine(quads)};
    // For a 960x640 frame the scale is 640 / 200 = 3, so pad is 6, lineH 21 and boxH 2 * 21 + 2 *
    // 6 = 54. The box then starts at row 640 - 54 = 586. With "120 quads" as the longer line, boxW
    // is 9 * 4 * 3 + 12 = 120.
    const int pad = 2 * scale, lineH = (kGlyphH + 2) * scale;
    size_t longest = std::max(lines[0].size(), lines[1].size());
    const int boxW = static_cast<int>(longest) * (kGlyphW + 1) * scale + 2 * pad;
    const int boxH = 2 * lineH + 2 * pad;
    const int top = renderer.height() - boxH;
    // The box goes first so that the text lands on top of it.
    renderer.fillPixelRect({0, top, boxW, renderer.height()}, Color4B(0, 0, 0, 160));
    for (int i = 0; i < 2; ++i)
        drawText(renderer, lines[i], pad, top + pad + i * lineH, scale, Color4B(255, 255, 255, 255));
}

}  // namespace ve
