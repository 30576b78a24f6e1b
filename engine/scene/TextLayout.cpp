/*
 * Turns UTF-8 text into placed glyphs and those into pixels. layout decodes the text, cuts it into
 * lines at newlines and by greedy wrapping, settles the box size, and stores a pen position and
 * baseline for each glyph. rasterize works from that stored result, so layout has to run first and
 * with the same face. It merges the glyphs into one coverage mask, grows a copy for the outline
 * and blends the two colours. Glyph advances are simply added up, without kerning.
 */
#include "engine/scene/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace ve {

std::u32string decodeUtf8(const std::string& text)
{
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char b = s[i];
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            // The lead byte tells how many continuation bytes follow and holds the top bits of the
            // code point; each continuation byte adds six more. C3 A9 gives 3, then (3 << 6) |
            // 0x29 = 0xE9.
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The last continuation byte must lie inside the text, otherwise the loop would read past
        // its end.
        bool ok = i + static_cast<size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char c = s[i + k];
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        // Reject overlong forms, surrogates and values past the last code point.
        static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // The minimum is looked up by sequence length: C0 80 decodes to 0, below 0x80, and is
        // refused.
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips just the lead byte, so a valid character after a broken sequence survives: E2
            // 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

namespace {

bool isBlank(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

void TextLayout::layout(FontFace& face, const std::string& text, const TextLayoutParams& params)
{
    lineWidths_.clear();
    glyphs_.clear();

    // Tabs show as blanks; carriage returns (of "\r\n") take no room.
    std::u32string cps;
    for (char32_t c : decodeUtf8(text)) {
        if (c == U'\r') continue;
        cps.push_back(c == U'\t' ? U' ' : c);
    }

    const int padding = std::max(0, params.padding);
    // The padding comes off a box width but not off maxLineWidth: a box of 200 with padding 4
    // wraps at 192.
    float wrapWidth = params.maxLineWidth > 0.0f ? params.maxLineWidth
                      : params.boxWidth > 0.0f   ? params.boxWidth - 2.0f * padding
                                                 : 0.0f;
    if (wrapWidth < 0.0f) wrapWidth = 0.0f;
    // Kept apart from wrapWidth, so a box narrower than its own margins wraps at 0 instead of not
    // wrapping at all.
    const bool wrap = params.maxLineWidth > 0.0f || params.boxWidth > 0.0f;

    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    auto advance = [&](size_t i) { return face.glyph(cps[i]).advance; };
    // Trailing blanks are dropped from both the glyphs and the width, so centred and right-aligned
    // lines align by their visible text. An empty range still adds a line of width 0.
    auto emit = [&](size_t b, size_t e) {
        while (e > b && isBlank(cps[e - 1])) --e;
        float w = 0.0f;
        for (size_t k = b; k < e; ++k) w += advance(k);
        lines.push_back({b, e, w});
    };
    // Greedy wrap of one paragraph. With advances of 10 and a width of 50, "ab cd ef" reaches x =
    // 60 after the second blank; "e" overflows, so "ab cd" is emitted up to that blank and "ef"
    // starts the next line.
    auto wrapParagraph = [&](size_t ps, size_t pe) {
        size_t lineStart = ps;
        size_t breakAt = std::u32string::npos;  // first blank of the last blank run
        float x = 0.0f;
        for (size_t j = ps; j < pe; ++j) {
            const float adv = advance(j);
            if (isBlank(cps[j])) {
                // Blanks at the start of a line set no break, as breaking there would emit an
                // empty line.
                if (j > lineStart && !isBlank(cps[j - 1])) breakAt = j;
                x += adv;
                continue;
            }
            // Repeated because the part carried over plus a wide character may still overflow.
            // Requiring j > lineStart gives every line at least one character, even one wider than
            // the limit, and ends the loop.
            while (wrap && x + adv > wrapWidth && j > lineStart) {
                if (breakAt != std::u32string::npos && breakAt > lineStart) {
                    emit(lineStart, breakAt);
                    size_t k = breakAt;
                    while (k < j && isBlank(cps[k])) ++k;
                    lineStart = k;
                    x = 0.0f;
                    // Measures again the part of the current word that moves down to the new line.
                    for (size_t m = lineStart; m < j; ++m) x += advance(m);
                } else {
                    // A word wider than the line breaks between its characters.
                    emit(lineStart, j);
                    lineStart = j;
                    x = 0.0f;
                }
                breakAt = std::u32string::npos;
            }
            x += adv;
        }
        emit(lineStart, pe);
    };

    if (!cps.empty()) {
        size_t ps = 0;
        // Runs one step past the end so that the end closes the last paragraph. A final newline
        // therefore adds an empty line: "a\n" makes two.
        for (size_t i = 0; i <= cps.size(); ++i) {
            if (i == cps.size() || cps[i] == U'\n') {
                wrapParagraph(ps, i);
                ps = i + 1;
            }
        }
    }

    const float lineHeight = static_cast<float>(face.lineHeight());
    float textWidth = 0.0f;
    for (const Line& l : lines) textWidth = std::max(textWidth, l.width);
    const float textHeight = lineHeight * static_cast<float>(lines.size());

    width_ = params.boxWidth > 0.0f ? params.boxWidth : lines.empty() ? 0.0f : std::ceil(textWidth) + 2.0f * padding;
    height_ = params.boxHeight > 0.0f ? params.boxHeight : lines.empty() ? 0.0f : textHeight + 2.0f * padding;
    const float innerWidth = width_ - 2.0f * padding;
    const float innerHeight = height_ - 2.0f * padding;

    float top = static_cast<float>(padding);
    if (params.vAlign == TextVAlignment::CENTER)
        top += std::round((innerHeight - textHeight) / 2.0f);
    else if (params.vAlign == TextVAlignment::BOTTOM)
        top += innerHeight - textHeight;

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        lineWidths_.push_back(l.width);
        // A line wider than the inner width gets a negative offset when centred or right-aligned:
        // 130 in 100 starts 15 pixels left of the margin when centred.
        float x = static_cast<float>(padding);
        if (params.hAlign == TextHAlignment::CENTER)
            x += std::round((innerWidth - l.width) / 2.0f);
        else if (params.hAlign == TextHAlignment::RIGHT)
            x += std::round(innerWidth - l.width);
        const float baseline = top + lineHeight * static_cast<float>(li) + static_cast<float>(face.ascender());
        for (size_t k = l.begin; k < l.end; ++k) {
            glyphs_.push_back({cps[k], static_cast<int>(li), x, baseline});
            x += advance(k);
        }
    }
}

void TextLayout::rasterize(FontFace& face, const uint8_t color[4], const uint8_t outline[4], int outlineWidth,
                           std::vector<uint8_t>& rgba, int& outWidth, int& outHeight) const
{
    constexpr int kMaxSide = 4096;
    const int w = std::clamp(static_cast<int>(std::ceil(width_)), 0, kMaxSide);
    const int h = std::clamp(static_cast<int>(std::ceil(height_)), 0, kMaxSide);
    outWidth = w;
    outHeight = h;
    rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    if (w == 0 || h == 0) return;

    std::vector<uint8_t> cover(static_cast<size_t>(w) * h, 0);
    for (const PlacedGlyph& pg : glyphs_) {
        const FontGlyph& g = face.glyph(pg.codePoint);
        const int gx = static_cast<int>(std::lround(pg.penX)) + g.left;
        // The glyph's first bitmap row lies g.top pixels above the baseline: baseline 37 and top
        // 14 start at row 23.
        const int gy = static_cast<int>(std::lround(pg.baselineY)) - g.top;
        for (int y = 0; y < g.rows; ++y) {
            const int ty = gy + y;
            if (ty < 0 || ty >= h) continue;
            for (int x = 0; x < g.width; ++x) {
                const int tx = gx + x;
                if (tx < 0 || tx >= w) continue;
                uint8_t& dst = cover[static_cast<size_t>(ty) * w + tx];
                // Taking the maximum keeps overlapping glyphs from erasing each other or
                // overflowing the byte.
                dst = std::max(dst, g.coverage[static_cast<size_t>(y) * g.width + x]);
            }
        }
    }

    std::vector<uint8_t> grown;
    if (outlineWidth > 0 && outline[3] > 0) {
        const int r = outlineWidth;
        std::vector<std::pair<int, int>> disc;
        // The extra r in the limit fills out the disc: r = 1 takes all 9 neighbouring offsets,
        // while r = 2 takes (2, 1) as 5 <= 6 but not the corner (2, 2) as 8.
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (dx * dx + dy * dy <= r * r + r) disc.emplace_back(dx, dy);
        // A second buffer is needed, since growing in place would make already grown pixels grow
        // again.
        grown.assign(cover.size(), 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint8_t c = cover[static_cast<size_t>(y) * w + x];
                if (c == 0) continue;
                for (const auto& d : disc) {
                    const int tx = x + d.first, ty = y + d.second;
                    if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
                    uint8_t& dst = grown[static_cast<size_t>(ty) * w + tx];
                    dst = std::max(dst, c);
                }
            }
        }
    }

    for (size_t i = 0; i < cover.size(); ++i) {
        const float at = color[3] / 255.0f * (cover[i] / 255.0f);
        const float ao = grown.empty() ? 0.0f : outline[3] / 255.0f * (grown[i] / 255.0f);
        // Text over outline: the outline shows only through what the text leaves uncovered. Text
        // at 0.5 over a full outline gives 0.5 + 1 * 0.5 = 1.
        const float a = at + ao * (1.0f - at);
        // Uncovered pixels stay zero, and the division by a below never meets zero.
        if (a <= 0.0f) continue;
        uint8_t* px = &rgba[i * 4];
        for (int ch = 0; ch < 3; ++ch) {
            // Dividing by a undoes the alpha weighting: text alone at 0.5 keeps its full colour
            // and gets alpha 128.
            const float v = (color[ch] * at + outline[ch] * ao * (1.0f - at)) / a;
            px[ch] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
        }
        px[3] = static_cast<uint8_t>(std::clamp(std::lround(a * 255.0f), 0L, 255L));
    }
}

}  // namespace ve
