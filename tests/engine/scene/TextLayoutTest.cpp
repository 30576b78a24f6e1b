/*
 * Checks text handling below the label level: decoding UTF-8, sharing font faces, breaking text
 * into lines, aligning it and drawing it to RGBA pixels. The tests obtain a face from the cache,
 * pass it with the text and parameters to layout(), and then read line counts, widths and glyph
 * positions. Where pixels matter, rasterize() follows with the same face and uses the positions of
 * the preceding layout() call. Expected values are mostly derived from the face's own metrics, so
 * few depend on exact glyph shapes.
 */
#include "engine/scene/TextLayout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Also serves as the cache key in face(). The tests that use it need this font installed at this
// path.
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool readFont(std::vector<unsigned char>& out)
{
    std::ifstream in(kFont, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A stream that could not be opened has its fail bit set and is neither good nor at its end,
    // so a missing font gives false.
    return in.good() || in.eof();
}

std::shared_ptr<ve::FontFace> face(float size) { return ve::FontFace::get(kFont, size, readFont); }

// Leftmost column with any ink, or -1.
int firstInkColumn(const std::vector<uint8_t>& rgba, int w, int h)
{
    // Columns form the outer loop, so the first hit is the leftmost one whatever its row. Each
    // pixel takes four bytes, and offset 3 is its alpha.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] > 0) return x;
    return -1;
}

}  // namespace

TEST(TextLayout, DecodesUtf8AndReplacesMalformedBytes)
{
    EXPECT_EQ(ve::decodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}))
        << "one, two, three and four byte sequences decode to their code points";
    EXPECT_EQ(ve::decodeUtf8("\xC3"), std::u32string(1, 0xFFFD)) << "a truncated sequence is one replacement";
    // The literal is split because a hex escape takes every hex digit that follows: written in one
    // piece, the 'b' would become part of the escape.
    EXPECT_EQ(ve::decodeUtf8("\xC0\xAF"
                             "b"),
              (std::u32string{0xFFFD, 0xFFFD, U'b'}))
        << "an overlong form is rejected byte by byte";
    // These three bytes would encode U+D800, a surrogate, which is not a valid character in UTF-8.
    // Each byte yields its own replacement.
    EXPECT_EQ(ve::decodeUtf8("\xED\xA0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD})) << "surrogates are rejected";
}

TEST(TextLayout, FacesAreCachedByKeyAndSize)
{
    auto a = face(20);
    ASSERT_TRUE(a) << "DejaVu Sans opens";
    EXPECT_EQ(a, face(20)) << "the same key and size share one face";
    EXPECT_NE(a, face(21)) << "another size is another face";
    int reads = 0;
    // Size 22 has not been asked for yet, so a new face must be built, but the file's bytes are
    // already held under the same key from face(20). The counting reader shows whether they are
    // fetched again.
    auto again = ve::FontFace::get(kFont, 22, [&](std::vector<unsigned char>& out) {
        ++reads;
        return readFont(out);
    });
    EXPECT_TRUE(again);
    EXPECT_EQ(reads, 0) << "the bytes of a cached file are not read again for a new size";
    // The reader reports success here, so it is the content that has to be rejected. The next case
    // fails in the reader itself.
    EXPECT_FALSE(ve::FontFace::get("not-a-font", 20, [](std::vector<unsigned char>& out) {
        out.assign(100, 7);
        return true;
    })) << "bytes that are no font give no face";
    EXPECT_FALSE(ve::FontFace::get("missing", 20, [](std::vector<unsigned char>&) { return false; }))
        << "an unreadable file gives no face";
}

TEST(TextLayout, WrapsAtBlanksAndBreaksLongWords)
{
    auto f = face(20);
    ASSERT_TRUE(f);
    ve::TextLayout layout;
    layout.layout(*f, "one two three", {});
    ASSERT_EQ(layout.lineCount(), 1) << "without a width limit the text stays on one line";
    const float full = layout.lineWidths()[0];

    ve::TextLayoutParams wrap;
    // Measuring the full line first and taking 70 percent of it keeps the test independent of the
    // font's actual widths.
    wrap.maxLineWidth = full * 0.7f;
    layout.layout(*f, "one two three", wrap);
    EXPECT_EQ(layout.lineCount(), 2) << "the last word moves to a second line";
    for (float w : layout.lineWidths()) EXPECT_LE(w, wrap.maxLineWidth) << "no line is wider than the limit";
    EXPECT_EQ(layout.glyphs().back().line, 1);
    EXPECT_EQ(layout.glyphs()[0].codePoint, U'o');

    // There is no blank to wrap at, so the only way to respect the limit is to split the word. The
    // glyph count then shows that all eight letters survived.
    wrap.maxLineWidth = 25;
    layout.layout(*f, "abcdefgh", wrap);
    EXPECT_GE(layout.lineCount(), 3) << "a word wider than the limit breaks between characters";
    EXPECT_EQ(layout.glyphs().size(), 8u) << "no character is lost when a word breaks";

    // The lines are "a", an empty one, "b" and another empty one after the final newline. Empty
    // lines take a full line height as well.
    layout.layout(*f, "a\n\nb\n", {});
    EXPECT_EQ(layout.lineCount(), 4) << "every newline starts a line, also an empty one";
    EXPECT_FLOAT_EQ(layout.height(), 4.0f * f->lineHeight());

    layout.layout(*f, "", {});
    EXPECT_EQ(layout.lineCount(), 0);
    EXPECT_EQ(layout.width(), 0.0f) << "an empty text takes no room";
}

TEST(TextLayout, AlignmentShiftsLinesInsideTheBox)
{
    auto f = face(24);
    ASSERT_TRUE(f);
    ve::TextLayout layout;
    ve::TextLayoutParams p;
    // A fixed box makes the bitmap 300 x 120 whatever the text measures, so alignment shows as a
    // shift of the ink inside it.
    p.boxWidth = 300;
    p.boxHeight = 120;
    uint8_t white[4] = {255, 255, 255, 255}, none[4] = {0, 0, 0, 0};
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    int ink[3];
    const ve::TextHAlignment hs[3] = {ve::TextHAlignment::LEFT, ve::TextHAlignment::CENTER, ve::TextHAlignment::RIGHT};
    for (int i = 0; i < 3; ++i) {
        p.hAlign = hs[i];
        layout.layout(*f, "Hi", p);
        layout.rasterize(*f, white, none, 0, px, w, h);
        ASSERT_EQ(w, 300);
        ASSERT_EQ(h, 120);
        ink[i] = firstInkColumn(px, w, h);
    }
    EXPECT_LT(ink[0], 5) << "left alignment starts at the left edge";
    // The free width is halved for centring and used whole for right alignment. The tolerance of 4
    // pixels covers the gap between a glyph's origin and its first ink.
    EXPECT_NEAR(ink[1], (300 - layout.lineWidths()[0]) / 2, 4) << "centre alignment centres the line";
    EXPECT_NEAR(ink[2], 300 - layout.lineWidths()[0], 4) << "right alignment ends at the right edge";

    p.hAlign = ve::TextHAlignment::LEFT;
    float baselines[3];
    const ve::TextVAlignment vs[3] = {ve::TextVAlignment::TOP, ve::TextVAlignment::CENTER, ve::TextVAlignment::BOTTOM};
    for (int i = 0; i < 3; ++i) {
        p.vAlign = vs[i];
        layout.layout(*f, "Hi", p);
        baselines[i] = layout.glyphs()[0].baselineY;
    }
    // At the top, the first baseline lies one ascender below the box's edge. Centring adds half of
    // the free height, with a pixel of tolerance, and bottom alignment adds all of it.
    EXPECT_FLOAT_EQ(baselines[0], static_cast<float>(f->ascender()));
    EXPECT_NEAR(baselines[1] - baselines[0], (120 - f->lineHeight()) / 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(baselines[2] - baselines[0], 120.0f - f->lineHeight());
}

TEST(TextLayout, OutlineSurroundsTheTextInItsColour)
{
    auto f = face(30);
    ASSERT_TRUE(f);
    ve::TextLayout layout;
    ve::TextLayoutParams p;
    // The padding matches the outline width of 3 passed to rasterize() below, so the outline has
    // room on every side. The height grows by 2 * 3 = 6.
    p.padding = 3;
    layout.layout(*f, "I", p);
    EXPECT_FLOAT_EQ(layout.height(), f->lineHeight() + 6.0f) << "the outline adds its width on each side";
    uint8_t red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    layout.rasterize(*f, red, blue, 3, px, w, h);
    // Rows count downwards, so five rows above the baseline cuts through the upright stem of the
    // "I".
    const int row = static_cast<int>(layout.glyphs()[0].baselineY) - 5;
    // Walk the row from the left: the first ink is outline blue, then solid red.
    int x = 0;
    while (x < w && px[(static_cast<size_t>(row) * w + x) * 4 + 3] == 0) ++x;
    ASSERT_LT(x, w) << "the glyph is inked on that row";
    const uint8_t* edge = &px[(static_cast<size_t>(row) * w + x) * 4];
    // The first inked pixel may be only partly covered, so blue is compared with red instead of
    // expecting pure blue.
    EXPECT_GT(edge[2], edge[0]) << "the outer edge is the outline's colour";
    // Five pixels further right lies beyond the 3-pixel outline and inside the stem.
    const uint8_t* inner = &px[(static_cast<size_t>(row) * w + x + 5) * 4];
    EXPECT_EQ(inner[0], 255) << "inside the stem the text colour covers the outline";
    EXPECT_EQ(inner[3], 255);
}
