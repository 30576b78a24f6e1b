/*
 * Checks text labels by their measured size, their rendered pixels and the way they fail on bad
 * input. Layout tests compare content sizes and line counts, alignment tests look for the first
 * inked row or column in the label's own pixels, and drawing tests visit the label into a small
 * canvas and sample it. Fonts are read from the system or from files written to a temporary
 * directory. The read hook and the texture cache are global, so the fixture clears both after each
 * test.
 */
#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/io/TextureCache.h"
#include "engine/render/Renderer.h"
#include "tests/support/TempDir.h"

namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A frame buffer whose design space is its pixel grid, y up.
struct Canvas {
    ve::Renderer renderer;
    int h;
    // Sizes the buffer, flips y so that design y becomes height - y, and clears to transparent, so
    // alpha 0 later means that nothing was drawn there.
    Canvas(int width, int height) : h(height)
    {
        renderer.setFrameBufferSize(width, height);
        renderer.setDesignToFrame(ve::AffineTransform(1, 0, 0, -1, 0, static_cast<float>(height)));
        renderer.clear(ve::Color4B(0, 0, 0, 0));
    }
    void draw(ve::Node* node) { node->visit(renderer, ve::AffineTransform::IDENTITY, 255); }
    // The pixel whose centre is at design (x + 0.5, y + 0.5).
    ve::Color4B at(int x, int y) const { return renderer.pixelAt(x, h - 1 - y); }
};

// Finds the leftmost column holding a pixel that is not fully transparent, or -1 for a blank
// picture. Columns form the outer loop, so the first hit is the leftmost one whatever its row.
// Pixels are four bytes each, row by row, with alpha last: for w = 200, pixel (2, 1) has its alpha
// at (200 + 2) * 4 + 3 = 811.
int firstInkColumn(const std::vector<uint8_t>& px, int w, int h)
{
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (px[(static_cast<size_t>(y) * w + x) * 4 + 3] > 0) return x;
    return -1;
}

// The same search with the loops swapped, so the first hit is the topmost row. Row 0 is the top of
// the text picture.
int firstInkRow(const std::vector<uint8_t>& px, int w, int h)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[(static_cast<size_t>(y) * w + x) * 4 + 3] > 0) return y;
    return -1;
}

class LabelTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A hook left in place would go on changing the bytes that later tests read.
        ve::FileUtils::getInstance()->setReadHook(nullptr);
        ve::TextureCache::getInstance()->removeAllTextures();
    }
    testsupport::TempDir dir_;
};

TEST_F(LabelTest, ContentSizeFollowsTextAndWordWrapAddsLines)
{
    ve::Label* label = ve::Label::createWithTTF("Hello", kFont, 20);
    ASSERT_NE(label, nullptr) << "DejaVu Sans makes a label";
    EXPECT_EQ(label->getAnchorPoint(), ve::Vec2(0.5f, 0.5f)) << "labels are anchored at their centre";
    const ve::Size one = label->getContentSize();
    EXPECT_GT(one.width, 30.0f);
    EXPECT_FLOAT_EQ(one.height, label->getLineHeight()) << "one line is one line height high";
    EXPECT_EQ(label->getStringNumLines(), 1);

    label->setString("Hello world again");
    const ve::Size longer = label->getContentSize();
    EXPECT_GT(longer.width, one.width) << "a longer text is wider";
    EXPECT_FLOAT_EQ(longer.height, one.height);

    // The limit leaves 10 units beyond "Hello", too few for a space and a second word, so each
    // word gets a line of its own.
    label->setMaxLineWidth(one.width + 10);
    EXPECT_EQ(label->getStringNumLines(), 3) << "the three words wrap onto three lines";
    EXPECT_LE(label->getContentSize().width, one.width + 10) << "no line is wider than the limit";
    EXPECT_FLOAT_EQ(label->getContentSize().height, 3 * label->getLineHeight());

    // 0 lifts the limit, so the two lines that follow come from the newline alone.
    label->setMaxLineWidth(0);
    label->setString("a\nb");
    EXPECT_EQ(label->getStringNumLines(), 2) << "an explicit newline starts a line";
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * label->getLineHeight());

    label->setString("");
    EXPECT_EQ(label->getStringNumLines(), 0);
    EXPECT_EQ(label->getContentSize(), ve::Size(0, 0)) << "an empty label takes no room";

    // The text is still empty here: fixed dimensions set the size even when there is nothing to
    // lay out.
    label->setDimensions(150, 60);
    EXPECT_EQ(label->getContentSize(), ve::Size(150, 60)) << "given dimensions are the content size";
}

TEST_F(LabelTest, AlignmentShiftsGlyphsInsideTheDimensions)
{
    const ve::TextHAlignment hs[] = {ve::TextHAlignment::LEFT, ve::TextHAlignment::CENTER, ve::TextHAlignment::RIGHT};
    int ink[3];
    float textWidth = 0;
    for (int i = 0; i < 3; ++i) {
        ve::Label* label = ve::Label::createWithTTF("Hi", kFont, 24, ve::Size(200, 100), hs[i]);
        ASSERT_NE(label, nullptr);
        int w = 0, h = 0;
        const auto& px = label->getTextPixels(&w, &h);
        ASSERT_EQ(w, 200);
        ASSERT_EQ(h, 100);
        ink[i] = firstInkColumn(px, w, h);
        // Measured on a label without dimensions, whose width is that of the text itself. The free
        // space in the 200-wide box is 200 minus this: none of it lies left of the text when
        // left-aligned, half when centred, all of it when right-aligned.
        textWidth = ve::Label::createWithTTF("Hi", kFont, 24)->getContentSize().width;
    }
    EXPECT_LT(ink[0], 4) << "left: the text starts at the left edge";
    // The tolerance of 4 covers the small gap between a glyph's origin and its first inked pixel.
    EXPECT_NEAR(ink[1], (200 - textWidth) / 2, 4) << "centre: the text is centred";
    EXPECT_NEAR(ink[2], 200 - textWidth, 4) << "right: the text ends at the right edge";

    ve::Label* label = ve::Label::createWithTTF("Hi", kFont, 24, ve::Size(200, 100));
    // Fetches the pixels anew on each call, so every measurement sees the alignment set just
    // before it.
    auto inkRow = [label] {
        int w = 0, h = 0;
        const auto& px = label->getTextPixels(&w, &h);
        return firstInkRow(px, w, h);
    };
    const int top = inkRow();
    // A blank picture would give -1 and make the differences below meaningless.
    ASSERT_GE(top, 0);
    label->setAlignment(ve::TextHAlignment::LEFT, ve::TextVAlignment::BOTTOM);
    const int bottom = inkRow();
    // The glyphs sit at the same height within their line each time, so that offset cancels out
    // and only the movement of the line is left: the box height of 100 less one line height.
    EXPECT_NEAR(bottom - top, 100 - label->getLineHeight(), 1) << "bottom alignment moves the line down";
    label->setVerticalAlignment(ve::TextVAlignment::CENTER);
    const int centre = inkRow();
    EXPECT_NEAR(centre - top, (100 - label->getLineHeight()) / 2, 1) << "centre alignment is half way";
}

TEST_F(LabelTest, UnreadableFontGivesNoLabel)
{
    EXPECT_EQ(ve::Label::createWithTTF("x", dir_.file("missing.ttf"), 20), nullptr) << "missing font file";
    const std::string junk = dir_.file("junk.ttf");
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the label tries to read them.
    std::ofstream(junk) << "this is no font";
    EXPECT_EQ(ve::Label::createWithTTF("x", junk, 20), nullptr) << "a file that is no font";
    EXPECT_EQ(ve::Label::createWithTTF("x", kFont, 0), nullptr) << "a size of 0";

    ve::Label* label = ve::Label::createWithTTF("x", kFont, 20);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->setTTFConfig(ve::TTFConfig(junk, 30))) << "a bad configuration is refused";
    // The refused configuration asked for size 30; still reading 20 shows that it was not partly
    // taken over.
    EXPECT_EQ(label->getTTFConfig().fontSize, 20.0f) << "and the label keeps its font";
}

TEST_F(LabelTest, FontIsReadThroughTheReadHook)
{
    // The font stored scrambled, as the game's deciphered files are.
    std::ifstream in(kFont, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // XOR with a fixed byte undoes itself: 0x41 becomes 0x1B here, and 0x1B becomes 0x41 again in
    // the hook.
    for (auto& b : bytes) b ^= 0x5A;
    const std::string scrambled = dir_.file("font.cpt");
    std::ofstream(scrambled, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    EXPECT_EQ(ve::Label::createWithTTF("x", scrambled, 20), nullptr) << "without the hook the bytes are no font";
    ve::FileUtils::getInstance()->setReadHook([](const std::string& path, std::vector<unsigned char>& data) {
        // Only names ending in .cpt are unscrambled; other files pass through unchanged. The
        // length is tested first because path.size() - 4 would wrap around for a shorter path.
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".cpt") == 0)
            for (auto& b : data) b ^= 0x5A;
        return true;
    });
    // The same path failed a moment ago, so a failed load must not be remembered.
    EXPECT_NE(ve::Label::createWithTTF("x", scrambled, 20), nullptr) << "the hook's bytes are the font";
}

TEST_F(LabelTest, DrawsTextInItsColourWithOutline)
{
    ve::Label* label = ve::Label::createWithTTF("I", kFont, 40);
    ASSERT_NE(label, nullptr);
    label->setTextColor(ve::Color4B(255, 0, 0, 255));
    const ve::Size plain = label->getContentSize();
    label->enableOutline(ve::Color4B(0, 0, 255, 255), 3);
    // An outline of 3 adds 3 on the left and 3 on the right. The plain size was copied before the
    // outline was switched on.
    EXPECT_FLOAT_EQ(label->getContentSize().width, plain.width + 6) << "the outline widens the label on both sides";
    // With the anchor in the lower left corner the label starts at exactly (10, 10), which the row
    // computed below relies on.
    label->setAnchorPoint(ve::Vec2(0, 0));
    label->setPosition(10, 10);

    Canvas canvas(80, 80);
    canvas.draw(label);
    // Walk the middle row of the stem from the left: outline blue first, then red.
    const int y = 10 + static_cast<int>(label->getContentSize().height / 2);
    int x = 0;
    while (x < 80 && canvas.at(x, y).a == 0) ++x;
    ASSERT_LT(x, 80) << "the label is drawn on the row through its middle";
    // Compared instead of matched exactly, because the first touched pixel may be only partly
    // covered.
    EXPECT_GT(canvas.at(x, y).b, canvas.at(x, y).r) << "the outer edge is the outline colour";
    // Five pixels further in is past the 3-wide outline and the blended edge.
    EXPECT_EQ(canvas.at(x + 5, y), ve::Color4B(255, 0, 0, 255)) << "the stem is the text colour";
}

TEST_F(LabelTest, CharMapCountsCellsAndSkipsCharactersOutsideTheMap)
{
    // 2 x 2 cells of 4 x 4 from '0': red, green / blue, white.
    const ve::Color4B cells[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    std::vector<unsigned char> rgba(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Integer division picks the cell: x = 5, y = 2 gives 0 * 2 + 1, green; x = 5, y = 6
            // gives 1 * 2 + 1, white.
            const ve::Color4B& c = cells[(y / 4) * 2 + x / 4];
            unsigned char* p = &rgba[(static_cast<size_t>(y) * 8 + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    ve::Image image;
    ASSERT_TRUE(image.initWithRawData(rgba.data(), rgba.size(), 8, 8, ve::PixelFormat::RGBA8888));
    const std::string file = dir_.file("digits.png");
    ASSERT_TRUE(image.saveToFile(file));

    // Four cells starting at '0' cover '0' to '3', numbered along the rows from the top left.
    ve::Label* label = ve::Label::createWithCharMap(file, 4, 4, '0');
    ASSERT_NE(label, nullptr);
    label->setString("0x3");
    EXPECT_EQ(label->getContentSize(), ve::Size(12, 4)) << "three cells wide, one cell high";
    label->setAnchorPoint(ve::Vec2(0, 0));

    // Four columns wider than the 12-wide text, so there is a place to check beyond its end. The
    // samples at x = 1, 5, 9 and 13 each fall inside a different 4-wide cell.
    Canvas canvas(16, 4);
    canvas.draw(label);
    EXPECT_EQ(canvas.at(1, 1), cells[0]) << "'0' is the first cell";
    EXPECT_EQ(canvas.at(5, 1).a, 0) << "'x' is outside the map and draws nothing";
    EXPECT_EQ(canvas.at(9, 1), cells[3]) << "'3' is the second cell of the second row, after the gap";
    EXPECT_EQ(canvas.at(13, 1).a, 0) << "nothing beyond the text";

    label->setString("12");
    EXPECT_EQ(label->getContentSize(), ve::Size(8, 4));
    EXPECT_EQ(ve::Label::createWithCharMap(dir_.file("none.png"), 4, 4, '0'), nullptr) << "a missing picture";
}

}  // namespace
