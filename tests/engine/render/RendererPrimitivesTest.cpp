/*
 * Checks which pixels the renderer's untextured primitives touch and what they leave there. The
 * fixture gives each of its tests a fresh black frame where one design unit is one pixel; a test
 * draws in design coordinates and reads back through at(), which turns the y-up row into the
 * stored one. Later draws land on what earlier ones left, so their positions are kept apart. The
 * span test goes without the fixture and compares two renderers that start from equal bytes.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/render/Renderer.h"
#include "tests/support/TempDir.h"

using namespace ve;

namespace {

/** A 100x100 frame with design = pixels, y up (row 0 at the top). */
class RendererPrimitivesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        r.setFrameBufferSize(100, 100);
        // Frame y is 100 minus design y, so the strip between design y 10 and 11 is pixel row 89,
        // which at() finds as 99 - 10.
        r.setDesignToFrame(AffineTransform(1, 0, 0, -1, 0, 100));
        r.clear(Color4B::BLACK);
    }
    /** The pixel at design (x, y). */
    Color4B at(int x, int y) const { return r.pixelAt(x, 99 - y); }
    Renderer r;
};

TEST_F(RendererPrimitivesTest, RectanglesCoverExactlyTheirPixels)
{
    r.drawRect(Vec2(10, 10), Vec2(20, 30), Color4F::RED, 0.f, Color4F());
    EXPECT_EQ(at(10, 10), Color4B::RED);
    EXPECT_EQ(at(19, 29), Color4B::RED);
    EXPECT_EQ(at(20, 15), Color4B::BLACK) << "the right edge is exclusive";
    EXPECT_EQ(at(15, 30), Color4B::BLACK);
    EXPECT_EQ(at(9, 15), Color4B::BLACK);

    // Two triangles sharing an edge cover it once: no double blending.
    Color4F half(1, 1, 1, 0.5f);
    r.drawTriangle(Vec2(50, 50), Vec2(90, 50), Vec2(90, 90), half);
    r.drawTriangle(Vec2(50, 50), Vec2(90, 90), Vec2(50, 90), half);
    EXPECT_EQ(at(60, 60).r, at(70, 70).r) << "the diagonal is not drawn twice";
    // Both sampled pixels have their centres on the shared diagonal. One blend of half white over
    // black gives 128; a second would give about 191, and a gap would leave 0.
    EXPECT_NEAR(at(70, 70).r, 128, 1);
}

TEST_F(RendererPrimitivesTest, BlendingLinesCirclesAndOutlines)
{
    // The opaque black from SetUp would hide what blending does to the frame's alpha.
    r.clear(Color4B(0, 0, 0, 0));
    r.drawRect(Vec2(0, 0), Vec2(10, 10), Color4F(0, 0, 1, 0.5f), 0.f, Color4F());
    Color4B p = at(5, 5);
    EXPECT_EQ(p.b, 255) << "over transparent, the colour is kept (straight alpha)";
    EXPECT_NEAR(p.a, 128, 1);

    r.drawLine(Vec2(20, 50), Vec2(80, 50), 4.f, Color4F::GREEN);
    EXPECT_EQ(at(50, 50), Color4B::GREEN);
    EXPECT_EQ(at(50, 48), Color4B::GREEN);
    EXPECT_EQ(at(50, 53), Color4B(0, 0, 0, 0)) << "the band is 4 wide";

    r.drawCircle(Vec2(50, 80), 10.f, 64, Color4F::RED, 0.f, Color4F());
    EXPECT_EQ(at(50, 80), Color4B::RED);
    // This pixel's centre is 8.5 right of and 5.5 above the circle's, 10.12 away: outside, though
    // within the bounding square.
    EXPECT_EQ(at(58, 85), Color4B(0, 0, 0, 0)) << "outside the radius";

    Vec2 square[4] = {Vec2(60, 10), Vec2(90, 10), Vec2(90, 40), Vec2(60, 40)};
    r.drawPolygon(square, 4, Color4F(), 2.f, Color4F::WHITE);
    EXPECT_EQ(at(75, 10), Color4B::WHITE) << "the outline";
    EXPECT_EQ(at(75, 25), Color4B(0, 0, 0, 0)) << "no fill";
}

TEST_F(RendererPrimitivesTest, ClipStackLimitsDrawing)
{
    r.pushClip(Rect(0, 0, 50, 100));
    r.pushClip(Rect(25, 0, 50, 50));  // cut by the first: x 25..50, y 0..50
    r.drawRect(Vec2(0, 0), Vec2(100, 100), Color4F::RED, 0.f, Color4F());
    // (60, 10) lies in the second rectangle only and (20, 10) in the first only, so keeping just
    // one of the two clips would fail.
    EXPECT_EQ(at(30, 10), Color4B::RED);
    EXPECT_EQ(at(60, 10), Color4B::BLACK);
    EXPECT_EQ(at(20, 10), Color4B::BLACK);
    EXPECT_EQ(at(30, 60), Color4B::BLACK);
    r.popClip();
    r.popClip();
    r.popClip();  // extra pops do nothing
    // This square is outside both clips, so it shows only if both are gone.
    r.drawRect(Vec2(90, 90), Vec2(100, 100), Color4F::RED, 0.f, Color4F());
    EXPECT_EQ(at(95, 95), Color4B::RED);
}

// Fills run a row at a time: the bytes are those of blending pixel by pixel, over
// opaque, see-through and clear pixels alike.
TEST(RendererSpans, FillsMatchBlendingPixelByPixel)
{
    const Color4B colours[] = {Color4B(255, 0, 0, 255), Color4B(10, 200, 30, 128), Color4B(255, 255, 255, 1),
                               Color4B(0, 0, 0, 254), Color4B(90, 90, 90, 0)};
    const uint8_t alphas[] = {255, 255, 200, 0, 128, 255, 1, 255};
    for (const Color4B& c : colours) {
        Renderer spans, pixels;
        for (Renderer* r : {&spans, &pixels}) {
            r->setFrameBufferSize(67, 3);
            uint8_t* p = r->mutablePixels();
            for (int i = 0; i < 67 * 3; ++i) {
                p[i * 4 + 0] = static_cast<uint8_t>(i * 4);
                p[i * 4 + 1] = static_cast<uint8_t>(255 - i * 3);
                p[i * 4 + 2] = static_cast<uint8_t>(i * 37);
                p[i * 4 + 3] = alphas[i % 8];
            }
        }
        // The fill is 65 pixels wide, one more than a multiple of 8, so work done in groups leaves
        // a remainder.
        spans.fillPixelRect(Renderer::PixelRect{1, 0, 66, 2}, c);
        for (int y = 0; y < 2; ++y)
            for (int x = 1; x < 66; ++x) pixels.blendPixel(x, y, c.r, c.g, c.b, c.a);
        // The whole frame is compared, so a fill spilling into columns 0 and 66 or row 2 fails
        // too.
        EXPECT_EQ(std::memcmp(spans.pixels(), pixels.pixels(), 67 * 3 * 4), 0)
            << "colour " << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a);
    }
}

TEST_F(RendererPrimitivesTest, SavesAPng)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("frame.png");
    EXPECT_TRUE(r.savePNG(path));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    EXPECT_EQ(sig[3], 'G');
    EXPECT_FALSE(r.savePNG("/nonexistent-dir/x.png"));
}

}  // namespace
