// The textured path's fast sampling (four or eight pixels at once, unclamped inside
// the rectangle, the row and nearest shortcuts, the 256-bit rows) against a plain per-pixel
// reference in doubles, for a table of transforms.
#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/io/Texture2D.h"
#include "engine/render/Renderer.h"

using namespace ve;

namespace {

constexpr int kW = 72, kH = 64;
const Color4B kBackground(40, 80, 120, 255);

// One row of the table. The quad measures rw * sx by rh * sy pixels about (cx, cy): "Unscaled" is
// 28 by 24 about (36, 32), so x 22 to 50 and y 20 to 44. The flips swap texture coordinates and
// leave the corners alone.
struct Case {
    const char* name;
    float cx, cy;   // centre of the quad, design units (= frame pixels, y up)
    float sx, sy;   // size on screen of one texel
    float degrees;  // turn, clockwise on screen
    bool flipX, flipY;
    int rx, ry, rw, rh;  // texel rectangle drawn (inside the texture)
    Color4B tint;
    bool gray;
    bool clip;  // drawn through a clip rectangle
};

// Names the case in test output.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Stays above kCases: objects in one file are initialised in order, and the table copies this
// colour.
const Color4B kWhite(255, 255, 255, 255);

// Each texel rectangle must fit the 40 by 36 texture the test makes. The names become test names,
// so they must be unique and hold only letters, digits or underscores.
const Case kCases[] = {
    {"Unscaled", 36.f, 32.f, 1.f, 1.f, 0.f, false, false, 2, 2, 28, 24, kWhite, false, false},
    {"QuarterTurn", 36.f, 32.f, 1.f, 1.f, 90.f, true, false, 2, 2, 28, 24, kWhite, false, false},
    {"Turned", 36.3f, 31.7f, 1.3f, 1.3f, 30.f, false, false, 2, 2, 28, 24, kWhite, false, false},
    {"TurnedSteeply", 35.f, 33.f, 1.1f, 1.6f, 77.f, false, false, 0, 0, 32, 28, kWhite, false, false},
    {"ScaledUp", 36.4f, 32.2f, 2.7f, 2.7f, 0.f, false, false, 6, 5, 20, 18, kWhite, false, false},
    {"ScaledUpUnevenly", 35.f, 31.f, 3.25f, 1.5f, 0.f, false, false, 8, 4, 16, 20, kWhite, false, false},
    {"ScaledDown", 36.f, 32.f, 0.4f, 0.45f, 0.f, false, false, 0, 0, 40, 36, kWhite, false, false},
    {"ShrunkByThree", 36.5f, 32.f, 1.f / 3.f, 1.f / 3.f, 0.f, false, false, 0, 0, 39, 36, kWhite, false, false},
    {"FlippedAndTurned", 37.f, 30.f, 1.2f, 1.4f, 100.f, true, false, 3, 1, 26, 22, kWhite, false, false},
    {"FlippedBothWaysScaled", 36.f, 32.f, 1.7f, 2.2f, 0.f, true, true, 4, 4, 22, 18, kWhite, false, false},
    {"Tinted", 36.f, 32.f, 1.5f, 1.5f, 200.f, false, false, 2, 3, 24, 20, Color4B(255, 128, 64, 200), false, false},
    {"Grayscale", 35.5f, 32.5f, 1.25f, 1.25f, 315.f, false, true, 1, 1, 30, 26, kWhite, true, false},
    {"GrayscaleTinted", 36.f, 32.f, 2.f, 2.f, 12.f, false, false, 5, 5, 20, 16, Color4B(200, 255, 90, 180), true,
     false},
    {"Clipped", 36.f, 32.f, 1.8f, 1.8f, 45.f, false, false, 0, 0, 32, 30, kWhite, false, true},
    {"NarrowRectangle", 36.f, 32.f, 2.5f, 2.5f, 20.f, false, false, 10, 0, 2, 30, kWhite, false, false},
    {"SingleTexelColumn", 36.f, 32.f, 9.f, 1.5f, 0.f, false, false, 7, 2, 1, 30, kWhite, false, false},
};

// Texels with every kind of alpha (clear, partial, opaque) and no smooth pattern, so
// that a misplaced tap shows.
Texture2D* makeTexture(int w, int h)
{
    std::vector<unsigned char> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The products wrap modulo 2^32, which unsigned arithmetic defines, so the texels are
            // the same on every run.
            uint32_t k = uint32_t(x * 73856093u) ^ uint32_t(y * 19349663u);
            k = (k ^ (k >> 13)) * 0x5bd1e995u;
            unsigned char* p = &px[(size_t(y) * w + x) * 4];
            p[0] = static_cast<unsigned char>(k);
            p[1] = static_cast<unsigned char>(k >> 8);
            // A ramp from 0 in the first column to 255 in the last; w must be at least 2, or this
            // divides by zero.
            p[2] = static_cast<unsigned char>(x * 255 / (w - 1));
            const unsigned a = (k >> 16) & 255u;
            // Alpha 39 becomes 0 and 151 becomes 255, while 40 to 150 stay as they are, so clear
            // and opaque texels are both common.
            p[3] = static_cast<unsigned char>(a < 40 ? 0 : a > 150 ? 255 : a);
        }
    Texture2D* t = Texture2D::create();
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
    EXPECT_TRUE(t->initWithData(px.data(), px.size(), PixelFormat::RGBA8888, w, h));
    return t;
}

// corners[i] and uv[i] belong together. The uv are in texels, not 0 to 1, and v grows downwards,
// so the bottom corners carry the larger v unless flipped.
struct Quad {
    Vec2 corners[4];  // bl, br, tr, tl in design units
    Vec2 uv[4];
};

Quad quadOf(const Case& c)
{
    Quad q;
    const float hw = c.rw * c.sx / 2.f, hh = c.rh * c.sy / 2.f;
    const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    // A positive angle turns anticlockwise with y up, hence the minus. For "QuarterTurn" the
    // bottom-left corner, (-14, -12) from the centre, goes to (24, 46), the top left on screen.
    const double a = -c.degrees * M_PI / 180.0;  // clockwise on screen, y up
    for (int i = 0; i < 4; ++i) {
        q.corners[i] = Vec2(float(c.cx + local[i].x * std::cos(a) - local[i].y * std::sin(a)),
                            float(c.cy + local[i].x * std::sin(a) + local[i].y * std::cos(a)));
    }
    float l = float(c.rx), r = float(c.rx + c.rw), top = float(c.ry), bottom = float(c.ry + c.rh);
    if (c.flipX) std::swap(l, r);
    if (c.flipY) std::swap(top, bottom);
    q.uv[0] = Vec2(l, bottom);
    q.uv[1] = Vec2(r, bottom);
    q.uv[2] = Vec2(r, top);
    q.uv[3] = Vec2(l, top);
    return q;
}

// Channels run from 0 to 255 and are premultiplied; the opaque background reads the same either
// way.
struct Rgba {
    double r, g, b, a;
};

// The texel rectangle's bilinear sample at (u, v) (texel centres at half-texel
// positions, taps held inside the rectangle), from the premultiplied texels.
Rgba bilinear(const Texture2D* t, const Case& c, double u, double v)
{
    const uint32_t* texels = t->texels();
    const int w = t->getPixelsWide();
    auto texel = [&](int x, int y) {
        // Holding the tap to the drawn rectangle, not the whole texture, keeps neighbouring texels
        // out of the edge pixels.
        x = std::clamp(x, c.rx, c.rx + c.rw - 1);
        y = std::clamp(y, c.ry, c.ry + c.rh - 1);
        const uint32_t p = texels[size_t(y) * w + x];
        return Rgba{double(p & 255u), double((p >> 8) & 255u), double((p >> 16) & 255u), double(p >> 24)};
    };
    const double uu = u - 0.5, vv = v - 0.5;
    // floor, not a plain cast, because uu can be negative: u = 0.25 gives uu = -0.25, so x0 = -1
    // and fx = 0.75, and the clamp then brings tap -1 back to column 0. A cast would give x0 = 0
    // and a negative weight.
    const int x0 = int(std::floor(uu)), y0 = int(std::floor(vv));
    const double fx = uu - x0, fy = vv - y0;
    const Rgba a = texel(x0, y0), b = texel(x0 + 1, y0), cc = texel(x0, y0 + 1), d = texel(x0 + 1, y0 + 1);
    auto mix = [&](double p, double q, double rr, double s) {
        return (p * (1 - fx) + q * fx) * (1 - fy) + (rr * (1 - fx) + s * fx) * fy;
    };
    return {mix(a.r, b.r, cc.r, d.r), mix(a.g, b.g, cc.g, d.g), mix(a.b, b.b, cc.b, d.b), mix(a.a, b.a, cc.a, d.a)};
}

class TexturedQuadReference : public ::testing::TestWithParam<Case> {};

// The first drawing, r, is the yardstick for both halves: the banded and other-width drawings must
// equal it byte for byte, so comparing r alone with the reference covers them all.
TEST_P(TexturedQuadReference, MatchesThePlainReference)
{
    const Case& c = GetParam();
    Texture2D* t = makeTexture(40, 36);
    const Quad q = quadOf(c);
    const Rect clip(24, 20, 21, 17);
    const auto draw = [&](Renderer& r) {
        r.setFrameBufferSize(kW, kH);
        r.setDesignToFrame(AffineTransform(1, 0, 0, -1, 0, float(kH)));
        // Cleared before the clip is pushed, so the background fills the whole frame, as the
        // reference expects outside the clip.
        r.clear(kBackground);
        if (c.clip) r.pushClip(clip);
        r.drawTexturedQuad(t, q.corners, q.uv, c.tint, c.gray);
        if (c.clip) r.popClip();
    };
    Renderer r;
    draw(r);
    // Drawn in bands on threads, or with the 128-bit build where the default is the
    // 256-bit one, every byte is the same as drawn at once.
    for (int threads : {1, 2, 3, 7}) {
        for (bool wide : {false, true}) {
            // One thread with the same row width would only repeat r, which leaves seven other
            // drawings per case.
            if (threads == 1 && wide == r.wideVectors()) continue;
            Renderer other;
            other.setBandThreads(threads);
            other.setWideVectors(wide);
            draw(other);
            EXPECT_EQ(std::memcmp(other.pixels(), r.pixels(), size_t(kW) * kH * 4), 0)
                << "bands on " << threads << " threads, " << (other.wideVectors() ? "256" : "128") << "-bit rows";
        }
    }

    // Frame pixel -> (a, b) on the quad's edges -> texel position.
    const double p0x = q.corners[0].x, p0y = kH - q.corners[0].y;
    // e runs along the quad's bottom edge and f up its left side, both in frame pixels with y
    // down. The quad is a parallelogram, so three corners settle the mapping.
    const double ex = q.corners[1].x - p0x, ey = (kH - q.corners[1].y) - p0y;
    const double fx = q.corners[3].x - p0x, fy = (kH - q.corners[3].y) - p0y;
    const double det = ex * fy - ey * fx;
    // Taken from the case rather than q.uv, whose order a flip reverses; the distances below need
    // the smaller bound first.
    const double uMin = c.rx, uMax = c.rx + c.rw, vMin = c.ry, vMax = c.ry + c.rh;
    int compared = 0, worst = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const double X = x + 0.5 - p0x, Y = y + 0.5 - p0y;
            // Solves a * e + b * f = (X, Y) by Cramer's rule. In "Unscaled", pixel (22, 43) has X
            // = 0.5 and Y = -0.5, giving a = 1/56 and b = 1/48, so u = 2.5 and v = 25.5: the
            // centre of the rectangle's bottom-left texel.
            const double a = (X * fy - Y * fx) / det, b = (ex * Y - ey * X) / det;
            const double u = q.uv[0].x + a * (q.uv[1].x - q.uv[0].x) + b * (q.uv[3].x - q.uv[0].x);
            const double v = q.uv[0].y + a * (q.uv[1].y - q.uv[0].y) + b * (q.uv[3].y - q.uv[0].y);
            // Distance inside the texel rectangle; centres right on its edge may go either way.
            double inside = std::min(std::min(u - uMin, uMax - u), std::min(v - vMin, vMax - v));
            if (c.clip) {
                const int cx0 = int(clip.getMinX()), cx1 = int(clip.getMaxX());
                // Flipping y swaps the ends: design y 20 to 37 becomes rows 27 up to but not
                // including 44. The -1 makes a clipped pixel count as background, and also carries
                // it past the edge test that follows.
                const int cy0 = kH - int(clip.getMaxY()), cy1 = kH - int(clip.getMinY());
                if (x < cx0 || x >= cx1 || y < cy0 || y >= cy1) inside = -1;
            }
            if (std::fabs(inside) < 1e-3) continue;
            const Color4B got = r.pixelAt(x, y);
            Rgba want{double(kBackground.r), double(kBackground.g), double(kBackground.b), 255.0};
            if (inside > 0) {
                Rgba s = bilinear(t, c, u, v);
                if (c.gray) {
                    // The weights add up to 256, so white stays 255. This comes before the tint,
                    // whose colour would otherwise be averaged away.
                    const double l = (77 * s.r + 150 * s.g + 29 * s.b) / 256.0;
                    s.r = s.g = s.b = l;
                }
                const double ta = c.tint.a / 255.0;
                // The tint's alpha scales all four channels, its colour only three. An opaque
                // white texel in "Tinted" becomes about (200, 100, 50, 200); keep is then 55/255,
                // and over the background the pixel is about (209, 118, 76).
                s = {s.r * c.tint.r / 255.0 * ta, s.g * c.tint.g / 255.0 * ta, s.b * c.tint.b / 255.0 * ta, s.a * ta};
                const double keep = 1.0 - s.a / 255.0;
                want = {s.r + want.r * keep, s.g + want.g * keep, s.b + want.b * keep, 255.0};
                ++compared;
            }
            // The largest channel difference, rounded to the nearest whole level, so the limit of
            // 4 lets through anything below 4.5.
            const int diff = int(std::max(std::max(std::fabs(got.r - want.r), std::fabs(got.g - want.g)),
                                          std::max(std::fabs(got.b - want.b), std::fabs(got.a - want.a))) +
                                 0.5);
            worst = std::max(worst, diff);
            EXPECT_LE(diff, 4) << "pixel (" << x << ", " << y << ") " << (inside > 0 ? "inside" : "outside")
                               << " the quad: got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                               << int(got.a) << ") want (" << want.r << "," << want.g << "," << want.b << ")";
            if (diff > 4) return;  // one report is enough
        }
    }
    // Without this, a quad mapped off the frame would pass by matching background alone. The
    // smallest one, "ShrunkByThree", covers 13 by 12 pixels, or 156.
    EXPECT_GT(compared, 40) << "the quad must cover a fair number of pixels for the comparison to mean anything";
}

INSTANTIATE_TEST_SUITE_P(Transforms, TexturedQuadReference, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
