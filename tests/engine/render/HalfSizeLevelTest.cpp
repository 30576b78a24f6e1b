// A texture's half-size level: its texels, its rebuilding, and frames drawn from it
// against frames drawn at full size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/io/Texture2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "tests/support/TextureOf.h"

using namespace ve;

namespace {

// Takes byte k of a packed texel: 0 is red in the lowest byte, then green, blue and alpha. For 90
// | 80 << 8, channel 1 is 80.
uint32_t channel(uint32_t texel, int k) { return (texel >> (8 * k)) & 255u; }

// The rounded mean of the premultiplied texels of block (x, y), worked out apart.
uint32_t blockMean(const Texture2D* t, int x, int y, int k)
{
    // n counts the texels really visited. On an odd side the last block is clipped: in a 7 x 5
    // texture, block (3, 0) has only column 6 and two rows, so n is 2.
    uint32_t sum = 0, n = 0;
    for (int yy = 2 * y; yy < std::min(2 * y + 2, t->getPixelsHigh()); ++yy)
        for (int xx = 2 * x; xx < std::min(2 * x + 2, t->getPixelsWide()); ++xx, ++n)
            sum += channel(t->texels()[size_t(yy) * t->getPixelsWide() + xx], k);
    // Adding n / 2 rounds halves up: a sum of 10 over 4 texels gives 12 / 4 = 3. With one texel
    // nothing is added and its value comes back unchanged.
    return (sum + n / 2) / n;
}

// Depends on the coordinates alone, so each run sees the same picture. Alpha varies too, which
// makes premultiplied colours differ from the ones given here.
Color4B noise(int x, int y)
{
    const uint32_t k = (uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u) * 0x5bd1e995u;
    return Color4B(uint8_t(k >> 8), uint8_t(k >> 16), uint8_t(k >> 24), uint8_t(k >> 4));
}

TEST(HalfSizeLevel, EachTexelIsTheMeanOfItsBlockOddSidesRoundedUp)
{
    // Covers even sides, odd sides and sides of one texel. 7 x 5 must give 4 x 3, and 1 x 4 must
    // give 1 x 2: no side ever shrinks to zero.
    for (const auto& size : {std::pair<int, int>{8, 6}, {7, 5}, {37, 9}, {1, 1}, {1, 4}, {5, 1}}) {
        Texture2D* t = testsupport::textureOf(size.first, size.second, noise);
        EXPECT_EQ(t->halfSizeTexels(), nullptr) << "no level until asked for";
        t->setHalfSizeLevel(true);
        ASSERT_NE(t->halfSizeTexels(), nullptr);
        ASSERT_EQ(t->halfSizeWide(), (size.first + 1) / 2);
        ASSERT_EQ(t->halfSizeHigh(), (size.second + 1) / 2);
        for (int y = 0; y < t->halfSizeHigh(); ++y)
            for (int x = 0; x < t->halfSizeWide(); ++x)
                for (int k = 0; k < 4; ++k)
                    ASSERT_EQ(channel(t->halfSizeTexels()[size_t(y) * t->halfSizeWide() + x], k), blockMean(t, x, y, k))
                        << size.first << " x " << size.second << " block (" << x << ", " << y << ") channel " << k;
        t->setHalfSizeLevel(false);
        EXPECT_EQ(t->halfSizeTexels(), nullptr) << "the level is dropped when no longer wanted";
    }
}

TEST(HalfSizeLevel, IsRebuiltWhenTheTexelsAreRefilled)
{
    Texture2D* t = testsupport::textureOf(4, 4, [](int, int) { return Color4B(10, 20, 30, 255); });
    t->retain();
    t->setHalfSizeLevel(true);
    // The new size changes the level from 2 x 2 to 3 x 1, so a level left from the old pixels is
    // caught by its size as well as its colour.
    const std::vector<unsigned char> other =
        testsupport::rgbaPixels(6, 2, [](int, int) { return Color4B(90, 80, 70, 255); });
    ASSERT_TRUE(t->updateWithData(other.data(), other.size(), PixelFormat::RGBA8888, 6, 2));
    ASSERT_EQ(t->halfSizeWide(), 3);
    ASSERT_EQ(t->halfSizeHigh(), 1);
    // Each block has one opaque colour, so premultiplying and averaging both leave it as it was,
    // and the expected texel can be written down directly.
    EXPECT_EQ(t->halfSizeTexels()[2], 90u | 80u << 8 | 70u << 16 | 255u << 24) << "new pixels make a new level";
    platform::onRendererRecreated();
    ASSERT_NE(t->halfSizeTexels(), nullptr) << "the refill after the renderer is re-created keeps the level";
    EXPECT_EQ(t->halfSizeTexels()[0], 90u | 80u << 8 | 70u << 16 | 255u << 24);
    t->release();
}

// A picture like a puzzle's: smooth colour with some detail, cut into pieces that
// fade out at their rims.
Texture2D* pictureSheet(int side, int pieces)
{
    // The side should be a multiple of the pieces; here 480 / 12 gives cells of 40 texels.
    const int cell = side / pieces;
    return testsupport::textureOf(side, side, [=](int x, int y) {
        const int fx = x % cell, fy = y % cell;
        const float dx = fx + 0.5f - cell / 2.f, dy = fy + 0.5f - cell / 2.f;
        // Opacity falls from 1 to 0 over two texels at the rim. In a cell of 40 the radius is 18:
        // a distance of 16 from the centre is still opaque, 17 gives 0.5, and 18 or more is
        // transparent.
        const float a = std::fmin(1.f, std::fmax(0.f, (cell * 0.45f - std::sqrt(dx * dx + dy * dy)) / 2.f));
        const float wave = 0.5f + 0.5f * std::sin(x * 0.21f) * std::cos(y * 0.17f);
        return Color4B(uint8_t(x * 255 / side), uint8_t(y * 255 / side), uint8_t(wave * 255.f), uint8_t(a * 255.f));
    });
}

TEST(HalfSizeLevel, SmallQuadsDrawCloseToFullSizeSamplingOverTheSamePixels)
{
    constexpr int kW = 320, kH = 240, kSide = 480, kPieces = 12, kCell = kSide / kPieces;
    const Color4B background(30, 40, 50, 255);
    Texture2D* sheet = pictureSheet(kSide, kPieces);
    sheet->retain();
    Renderer r;
    r.setFrameBufferSize(kW, kH);
    // Turns the y axis over, since design coordinates grow upwards and frame rows downwards: a
    // design y of 10 lands at 240 - 10 = 230.
    r.setDesignToFrame(AffineTransform(1, 0, 0, -1, 0, float(kH)));
    // Piece i at the scale given (about the 40 x 40 jigsaw's opening view), a few turned.
    const auto drawPiece = [&](int i, float scale) {
        const int col = i % kPieces, row = i / kPieces;
        // The odd gaps of 3.1 and 2.7 put the pieces at varying fractions of a pixel. Piece 0 at
        // scale 0.5 is centred on (12, 10) with h = 10, so it spans 2 to 22 by 0 to 20, all whole
        // pixels.
        const float cx = 12.f + col * (kCell * scale + 3.1f), cy = 10.f + row * (kCell * scale + 2.7f);
        const double a = (i % 5 == 0) ? 0.4 * i : 0.0;
        const float h = kCell * scale / 2.f;
        const Vec2 local[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        Vec2 corners[4];
        for (int k = 0; k < 4; ++k)
            corners[k] = Vec2(float(cx + local[k].x * std::cos(a) - local[k].y * std::sin(a)),
                              float(cy + local[k].x * std::sin(a) + local[k].y * std::cos(a)));
        const float u0 = float(col * kCell), v0 = float(row * kCell);
        // Texture coordinates are in texels, and rows of the sheet run downwards, so the two lower
        // corners take the larger v. The order must match that of local.
        const Vec2 uv[4] = {{u0, v0 + kCell}, {u0 + kCell, v0 + kCell}, {u0 + kCell, v0}, {u0, v0}};
        r.drawTexturedQuad(sheet, corners, uv, Color4B(255, 255, 255, 255), false);
    };
    // A negative only draws every piece, otherwise just that one. The pixels are copied out
    // because the next frame is drawn into the same renderer.
    const auto frame = [&](bool half, float scale, int only) {
        sheet->setHalfSizeLevel(half);
        r.clear(background);
        for (int i = 0; i < kPieces * kPieces; ++i)
            if (only < 0 || i == only) drawPiece(i, scale);
        const uint8_t* p = r.pixels();
        return std::vector<uint8_t>(p, p + size_t(kW) * kH * 4);
    };
    // Exactly half a pixel a texel is where the 40 x 40 view opens: it reads the level too.
    for (float scale : {0.5f, 0.45f, 0.3f}) {
        const std::vector<uint8_t> full = frame(false, scale, -1), half = frame(true, scale, -1);
        double sum = 0;
        for (size_t i = 0; i < full.size(); ++i) sum += std::abs(int(full[i]) - int(half[i]));
        // The mean runs over all four channels of the whole frame, background included, so it
        // limits the overall drift; single pixels at the rims may differ by more.
        EXPECT_LE(sum / double(full.size()), 3.0) << "mean difference a channel at scale " << scale;
        EXPECT_NE(full, half) << "at scale " << scale << " the half-size level must be the one sampled";
    }
    // Piece 0 lies on whole pixels, unturned: exactly half a pixel a texel, no rounding.
    EXPECT_NE(frame(false, 0.5f, 0), frame(true, 0.5f, 0))
        << "a texel of exactly half a pixel reads the half-size level";
    // Each piece alone: every pixel it covers in one frame lies within one pixel of one it
    // covers in the other.
    const auto covered = [&](const std::vector<uint8_t>& f, int x, int y) {
        // Positions outside the frame count as uncovered, which lets near look at all eight
        // neighbours of a border pixel without checks of its own.
        if (x < 0 || y < 0 || x >= kW || y >= kH) return false;
        const uint8_t* p = &f[(size_t(y) * kW + x) * 4];
        return !(p[0] == background.r && p[1] == background.g && p[2] == background.b);
    };
    const auto near = [&](const std::vector<uint8_t>& f, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (covered(f, x + dx, y + dy)) return true;
        return false;
    };
    // A step of 7 samples 21 of the 144 pieces, both straight ones and turned ones such as 35 and
    // 70.
    for (int i = 0; i < kPieces * kPieces; i += 7) {
        const std::vector<uint8_t> full = frame(false, 0.45f, i), half = frame(true, 0.45f, i);
        int far = 0, count = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                count += covered(full, x, y);
                // Tested in both directions, so a piece that grew and one that shrank by more than
                // a pixel are both noticed.
                far += (covered(full, x, y) && !near(half, x, y)) + (covered(half, x, y) && !near(full, x, y));
            }
        EXPECT_GT(count, 50) << "piece " << i << " must be drawn for the comparison to mean anything";
        EXPECT_EQ(far, 0) << "piece " << i << ": pixels covered in one frame and not within a pixel in the other";
    }
    sheet->release();
}

}  // namespace
