// The renderer's textured path, checked pixel by pixel on small frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/io/Texture2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "tests/support/SameColour.h"
#include "tests/support/TextureOf.h"

using namespace ve;
using testsupport::sameColour;

namespace {

// Design units = frame pixels, y up (the frame's row 0 at the top).
class TexturedQuad : public ::testing::Test {
protected:
    static constexpr int kW = 40, kH = 30;
    void SetUp() override
    {
        r.setFrameBufferSize(kW, kH);
        r.setDesignToFrame(AffineTransform(1, 0, 0, -1, 0, float(kH)));
        r.clear(Color4B(0, 0, 255, 255));
    }

    // A texture of w x h with colour(x, y) for each texel (RGBA, straight alpha).
    template <class F>
    static Texture2D* texture(int w, int h, F colour)
    {
        return testsupport::textureOf(w, h, colour);
    }

    static Texture2D* flat(int w, int h, Color4B c)
    {
        return texture(w, h, [c](int, int) { return c; });
    }

    // The whole texture on the axis-aligned design rectangle (x, y, w, h).
    void drawAt(Texture2D* t, float x, float y, float w, float h, Color4B tint = Color4B(255, 255, 255, 255),
                bool gray = false)
    {
        const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        const float tw = float(t->getPixelsWide()), th = float(t->getPixelsHigh());
        const Vec2 uv[4] = {{0, th}, {tw, th}, {tw, 0}, {0, 0}};
        r.drawTexturedQuad(t, corners, uv, tint, gray);
    }

    // Pixel at frame column x, row y (row 0 at the top).
    Color4B px(int x, int y) const { return r.pixelAt(x, y); }

    // Number of frame pixels that are not the blue background.
    int covered() const
    {
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) n += !(px(x, y) == Color4B(0, 0, 255, 255));
        return n;
    }

    Renderer r;
};

}  // namespace

TEST_F(TexturedQuad, HalfOpaqueRedOverBlueBlends)
{
    Texture2D* red = flat(10, 10, Color4B(255, 0, 0, 255));
    drawAt(red, 5, 5, 10, 10, Color4B(255, 255, 255, 128));
    // 128/255 of red over 127/255 of blue.
    EXPECT_TRUE(sameColour(px(10, 20), Color4B(128, 0, 127, 255))) << "the blend at the sprite's centre";
    EXPECT_TRUE(sameColour(px(2, 2), Color4B(0, 0, 255, 255))) << "outside the quad the layer shows";
}

TEST_F(TexturedQuad, UnscaledQuadCoversExactlyItsPixels)
{
    Texture2D* red = flat(10, 10, Color4B(255, 0, 0, 255));
    drawAt(red, 5, 5, 10, 10);
    EXPECT_EQ(covered(), 100) << "a 10 x 10 quad on whole pixels covers 100 pixels";
    // Design (5..15, 5..15) is frame columns 5..14, rows 15..24.
    EXPECT_TRUE(sameColour(px(5, 15), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(sameColour(px(14, 24), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(sameColour(px(15, 24), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(sameColour(px(14, 25), Color4B(0, 0, 255, 255)));
}

TEST_F(TexturedQuad, TexelsLandWhereTheyBelongInEveryQuarterTurn)
{
    // 4 x 2 texture: a different colour in each texel of the top row, the bottom row green.
    const Color4B top[4] = {{255, 0, 0, 255}, {255, 255, 0, 255}, {255, 0, 255, 255}, {255, 255, 255, 255}};
    Texture2D* t = texture(4, 2, [&](int x, int y) { return y == 0 ? top[x] : Color4B(0, 255, 0, 255); });
    const Vec2 uv[4] = {{0, 2}, {4, 2}, {4, 0}, {0, 0}};

    // Unturned at design (10, 10): the top-left texel is at frame (10, 18).
    {
        const Vec2 c[4] = {{10, 10}, {14, 10}, {14, 12}, {10, 12}};
        r.drawTexturedQuad(t, c, uv, Color4B(255, 255, 255, 255), false);
        EXPECT_TRUE(sameColour(px(10, 18), top[0]));
        EXPECT_TRUE(sameColour(px(13, 18), top[3]));
        EXPECT_TRUE(sameColour(px(13, 19), Color4B(0, 255, 0, 255)));
    }
    // A quarter turn clockwise on screen: the top row runs down the right-hand column.
    r.clear(Color4B(0, 0, 255, 255));
    {
        const Vec2 c[4] = {{20, 20}, {20, 16}, {22, 16}, {22, 20}};  // bl, br, tr, tl turned
        r.drawTexturedQuad(t, c, uv, Color4B(255, 255, 255, 255), false);
        EXPECT_EQ(covered(), 8);
        // Design x 21..22 (column 21), y 16..20 (rows 10..13): the top row, first texel at the top.
        EXPECT_TRUE(sameColour(px(21, 10), top[0]));
        EXPECT_TRUE(sameColour(px(21, 13), top[3]));
        EXPECT_TRUE(sameColour(px(20, 10), Color4B(0, 255, 0, 255)));
    }
    // Mirrored left-right.
    r.clear(Color4B(0, 0, 255, 255));
    {
        const Vec2 c[4] = {{14, 10}, {10, 10}, {10, 12}, {14, 12}};
        r.drawTexturedQuad(t, c, uv, Color4B(255, 255, 255, 255), false);
        EXPECT_TRUE(sameColour(px(13, 18), top[0]));
        EXPECT_TRUE(sameColour(px(10, 18), top[3]));
    }
}

TEST_F(TexturedQuad, GrayscaleDrawsLuminanceAndKeepsAlpha)
{
    Texture2D* t = texture(2, 1, [](int x, int) { return x == 0 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 0); });
    drawAt(t, 0, 0, 2, 1, Color4B(255, 255, 255, 255), true);
    const Color4B g = px(0, kH - 1);
    EXPECT_EQ(g.r, g.g) << "gray has equal channels";
    EXPECT_EQ(g.g, g.b);
    EXPECT_NEAR(g.r, 76, 2) << "the luminance of pure red";
    EXPECT_TRUE(sameColour(px(1, kH - 1), Color4B(0, 0, 255, 255))) << "transparent texels stay transparent";
}

TEST_F(TexturedQuad, TintMultipliesTheTexels)
{
    Texture2D* white = flat(4, 4, Color4B(255, 255, 255, 255));
    drawAt(white, 0, 0, 4, 4, Color4B(255, 128, 0, 255));
    EXPECT_TRUE(sameColour(px(1, kH - 2), Color4B(255, 128, 0, 255)));
}

TEST_F(TexturedQuad, ClipLimitsDrawing)
{
    Texture2D* red = flat(20, 20, Color4B(255, 0, 0, 255));
    r.pushClip(Rect(10, 10, 5, 5));
    drawAt(red, 0, 0, 20, 20);
    r.popClip();
    EXPECT_EQ(covered(), 25) << "only the 5 x 5 clip rectangle is drawn";
    EXPECT_TRUE(sameColour(px(10, 19), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(sameColour(px(9, 19), Color4B(0, 0, 255, 255)));
}

TEST_F(TexturedQuad, ScaledQuadSamplesBilinearlyInsideItsRectangle)
{
    // A 2 x 1 frame (black, white) inside a 4 x 1 texture whose outer texels are red:
    // sampling must never pull in the red neighbours.
    Texture2D* t = texture(4, 1, [](int x, int) {
        return x == 1 ? Color4B(0, 0, 0, 255) : x == 2 ? Color4B(255, 255, 255, 255) : Color4B(255, 0, 0, 255);
    });
    const Vec2 c[4] = {{0, 0}, {8, 0}, {8, 4}, {0, 4}};
    const Vec2 uv[4] = {{1, 1}, {3, 1}, {3, 0}, {1, 0}};
    r.drawTexturedQuad(t, c, uv, Color4B(255, 255, 255, 255), false);
    EXPECT_EQ(covered(), 32);
    EXPECT_TRUE(sameColour(px(0, kH - 1), Color4B(0, 0, 0, 255))) << "the left edge is the black texel";
    EXPECT_TRUE(sameColour(px(7, kH - 1), Color4B(255, 255, 255, 255))) << "the right edge is the white texel";
    const Color4B mid = px(4, kH - 1);
    EXPECT_GT(mid.r, 100);
    EXPECT_LT(mid.r, 200) << "between the texels the colours mix";
    EXPECT_EQ(mid.g, mid.r) << "no red from outside the frame";
}

TEST_F(TexturedQuad, TurnedQuadCoversItsArea)
{
    Texture2D* red = flat(10, 10, Color4B(255, 0, 0, 255));
    // 10 x 10 turned 45 degrees about (20, 15).
    const float h = 5.f * std::sqrt(2.f);
    const Vec2 c[4] = {{20, 15 - h}, {20 + h, 15}, {20, 15 + h}, {20 - h, 15}};
    const Vec2 uv[4] = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};
    r.drawTexturedQuad(red, c, uv, Color4B(255, 255, 255, 255), false);
    // Pixel centres on a 45-degree edge fall in or out in whole rows: about 100 +- 14.
    EXPECT_NEAR(covered(), 100, 14) << "the area stays about 100 pixels";
    EXPECT_TRUE(sameColour(px(20, 8), Color4B(255, 0, 0, 255))) << "just inside the top vertex";
    EXPECT_TRUE(sameColour(px(20, 6), Color4B(0, 0, 255, 255))) << "just beyond the top vertex";
    EXPECT_TRUE(sameColour(px(20, 15), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(sameColour(px(14, 9), Color4B(0, 0, 255, 255))) << "the bounding box's corner stays clear";
}

TEST_F(TexturedQuad, BlendsOverATransparentFrameWithStraightAlpha)
{
    r.clear(Color4B(0, 0, 0, 0));
    Texture2D* t = flat(2, 2, Color4B(200, 100, 50, 128));
    drawAt(t, 0, 0, 2, 2);
    EXPECT_TRUE(sameColour(px(0, kH - 1), Color4B(200, 100, 50, 128), 2))
        << "over nothing, the frame keeps the texel's own colour and alpha";
}

TEST_F(TexturedQuad, RendererRecreationRefillsTheSameTexture)
{
    Texture2D* t = flat(2, 2, Color4B(10, 20, 30, 255));
    t->retain();
    platform::onRendererRecreated();
    drawAt(t, 0, 0, 2, 2);
    EXPECT_TRUE(sameColour(px(0, kH - 1), Color4B(10, 20, 30, 255))) << "the texture shows its pixels again";
    const unsigned char other[3] = {1, 2, 3};
    ASSERT_TRUE(t->updateWithData(other, 3, PixelFormat::RGB888, 1, 1));
    EXPECT_EQ(t->getPixelsWide(), 1);
    EXPECT_TRUE(t->isOpaque());
    t->release();
}

TEST_F(TexturedQuad, StraightPixelsTakenOverGiveTheTexelsOfACopy)
{
    // Runs of opaque, clear and part-clear pixels, and a tail shorter than four.
    const int w = 7, h = 3;
    std::vector<unsigned char> bytes(size_t(w) * h * 4);
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const size_t n = i / 4;
        bytes[i] = static_cast<unsigned char>(n * 37);
        bytes[i + 1] = static_cast<unsigned char>(n * 11 + 5);
        bytes[i + 2] = static_cast<unsigned char>(250 - n);
        bytes[i + 3] = n < 4 ? 255 : n < 8 ? 0 : static_cast<unsigned char>(n * 23);
    }
    Texture2D copied;
    ASSERT_TRUE(copied.initWithData(bytes.data(), bytes.size(), PixelFormat::RGBA8888, w, h));
    std::vector<uint32_t> pixels(size_t(w) * h);
    std::memcpy(pixels.data(), bytes.data(), bytes.size());
    Texture2D taken;
    ASSERT_TRUE(taken.initWithStraightPixels(std::move(pixels), w, h));
    EXPECT_EQ(std::vector<uint32_t>(taken.texels(), taken.texels() + w * h),
              std::vector<uint32_t>(copied.texels(), copied.texels() + w * h))
        << "taking the buffer over premultiplies it as a copy would";
    EXPECT_FALSE(taken.isOpaque());
    EXPECT_EQ(taken.getPixelFormat(), PixelFormat::RGBA8888);
    std::vector<uint32_t> shortBuffer(4);
    EXPECT_FALSE(taken.initWithStraightPixels(std::move(shortBuffer), w, h)) << "too few pixels";
    EXPECT_EQ(shortBuffer.size(), 4u) << "a refused buffer stays the caller's";
    EXPECT_EQ(taken.getPixelsWide(), w);
    std::vector<uint32_t> opaque(8, 0xFF102030u);
    ASSERT_TRUE(taken.initWithStraightPixels(std::move(opaque), 4, 2));
    EXPECT_TRUE(taken.isOpaque());
}

// A trim keeps every pixel it lets through exactly as the untrimmed quad draws it
// (the rows' samples do not move) and draws nothing outside it; a clip, seeding the
// rows at its edge, may differ. Scaled, shrunk, turned and 1:1 quads, both row builds.
TEST_F(TexturedQuad, TrimKeepsTheUntrimmedPixelsByteForByte)
{
    Texture2D* t = texture(23, 19, [](int x, int y) {
        return Color4B(uint8_t(x * 11), uint8_t(y * 13), uint8_t((x * y) & 0xFF), uint8_t(120 + ((x + y) % 3) * 60));
    });
    struct Case {
        const char* name;
        Vec2 c[4];
    };
    const Case cases[] = {
        {"enlarged", {{1.3f, 2.1f}, {38.7f, 2.1f}, {38.7f, 27.6f}, {1.3f, 27.6f}}},
        {"shrunk", {{3.4f, 4.2f}, {17.1f, 4.2f}, {17.1f, 15.9f}, {3.4f, 15.9f}}},
        {"one to one", {{5, 3}, {28, 3}, {28, 22}, {5, 22}}},
        {"turned", {{20, 1}, {38, 14}, {22, 29}, {3, 15}}},
        {"mirrored", {{37.2f, 2.5f}, {2.9f, 2.5f}, {2.9f, 26.3f}, {37.2f, 26.3f}}},
    };
    const Vec2 uv[4] = {{0, 19}, {23, 19}, {23, 0}, {0, 0}};
    const Rect trim(11.3f, 7.6f, 14.2f, 11.1f);  // frame columns 11..25, rows 11..22 (y flipped)
    // Each quad at a run of sub-pixel shifts: a row seeded at the trim's edge rounds
    // its start differently often enough for some shift to show it.
    int moved = 0;
    for (bool wide : {false, true}) {
        for (const Case& k : cases) {
            for (int shift = 0; shift < 24; ++shift) {
                SCOPED_TRACE(std::string(k.name) + (wide ? ", 256-bit rows" : ", 128-bit rows") + ", shift " +
                             std::to_string(shift));
                r.setWideVectors(wide);
                r.clear(Color4B(0, 0, 255, 255));
                Vec2 c[4];
                for (int i = 0; i < 4; ++i) c[i] = Vec2(k.c[i].x - 0.0371f * shift, k.c[i].y + 0.0213f * shift);
                r.drawTexturedQuad(t, c, uv, Color4B(255, 255, 255, 255), false);
                std::vector<Color4B> whole;
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x) whole.push_back(px(x, y));
                r.clear(Color4B(0, 0, 255, 255));
                r.pushTrim(trim);
                const Renderer::PixelRect kept = r.drawableBounds();
                r.drawTexturedQuad(t, c, uv, Color4B(255, 255, 255, 255), false);
                r.popClip();
                ASSERT_FALSE(kept.empty());
                EXPECT_EQ(r.clipDepth(), 0u) << "popClip takes the trim off";
                int mismatched = 0, leaked = 0;
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x) {
                        const bool inside = x >= kept.x0 && x < kept.x1 && y >= kept.y0 && y < kept.y1;
                        const Color4B p = px(x, y);
                        if (inside)
                            mismatched += !(p == whole[size_t(y) * kW + x]);
                        else
                            leaked += !(p == Color4B(0, 0, 255, 255));
                    }
                EXPECT_EQ(mismatched, 0) << "pixels inside the trim are the untrimmed quad's, byte for byte";
                EXPECT_EQ(leaked, 0) << "nothing is drawn outside the trim";
                // The same rectangle as a plain clip, for the check below that it would differ.
                r.clear(Color4B(0, 0, 255, 255));
                r.pushClip(trim);
                r.drawTexturedQuad(t, c, uv, Color4B(255, 255, 255, 255), false);
                r.popClip();
                for (int y = kept.y0; y < kept.y1; ++y)
                    for (int x = kept.x0; x < kept.x1; ++x) moved += !(px(x, y) == whole[size_t(y) * kW + x]);
            }
        }
    }
    EXPECT_GT(moved, 0) << "a plain clip seeds its rows at its edge and moves some samples: the cases show it";
}

TEST_F(TexturedQuad, TrimInsideAClipSeedsAtTheClip)
{
    // Under a clip, a trim seeds where the clip alone would: the same pixels as the clip.
    Texture2D* t = texture(9, 7, [](int x, int y) { return Color4B(uint8_t(x * 29), uint8_t(y * 37), 80, 255); });
    const Vec2 c[4] = {{0.7f, 0.4f}, {39.1f, 0.4f}, {39.1f, 29.2f}, {0.7f, 29.2f}};
    const Vec2 uv[4] = {{0, 7}, {9, 7}, {9, 0}, {0, 0}};
    r.pushClip(Rect(6.2f, 3.1f, 30, 22));
    r.drawTexturedQuad(t, c, uv, Color4B(255, 255, 255, 255), false);
    std::vector<Color4B> clipped;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) clipped.push_back(px(x, y));
    r.clear(Color4B(0, 0, 255, 255));
    r.pushTrim(Rect(14.6f, 9.3f, 12, 9));
    const Renderer::PixelRect kept = r.drawableBounds();
    r.drawTexturedQuad(t, c, uv, Color4B(255, 255, 255, 255), false);
    r.popClip();
    r.popClip();
    int mismatched = 0;
    for (int y = kept.y0; y < kept.y1; ++y)
        for (int x = kept.x0; x < kept.x1; ++x) mismatched += !(px(x, y) == clipped[size_t(y) * kW + x]);
    EXPECT_EQ(mismatched, 0) << "the trim keeps the clipped quad's samples";
    EXPECT_EQ(r.seedBounds().x0, 0) << "with the stack empty, rows seed at the frame's edge";
}
