// The banded renderer: its threads restarted between frames (the band count changed
// any number of times) draw every frame as one thread would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/io/Texture2D.h"
#include "engine/render/Renderer.h"
#include "tests/support/TextureOf.h"

using namespace ve;

namespace {

constexpr int kW = 96, kH = 80;

// Frame `frame`: a few turned and scaled quads whose places change from frame to frame,
// so a band drawn from another frame's quads shows.
void drawFrame(Renderer& r, Texture2D* t, int frame)
{
    r.clear(Color4B(30, 60, 90, 255));
    for (int k = 0; k < 6; ++k) {
        const float cx = float((frame * 7 + k * 17) % kW), cy = float((frame * 5 + k * 23) % kH);
        const float a = float(frame * 0.37 + k * 1.1), s = 1.f + 0.25f * float(k % 3);
        const float hw = 10.f * s, hh = 8.f * s;
        const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = Vec2(cx + local[i].x * std::cos(a) - local[i].y * std::sin(a),
                              cy + local[i].x * std::sin(a) + local[i].y * std::cos(a));
        const Vec2 uv[4] = {{0, 16}, {20, 16}, {20, 0}, {0, 0}};
        r.drawTexturedQuad(t, corners, uv, Color4B(255, 255, 255, k == 2 ? 128 : 255), k == 4);
    }
}

TEST(RendererBands, ChangingTheBandCountBetweenFramesKeepsEveryFrame)
{
    Texture2D* t = testsupport::textureOf(20, 16, [](int x, int y) {
        return Color4B(uint8_t(x * 12), uint8_t(y * 15), uint8_t(200 - x * 5), uint8_t(x == 0 || y == 0 ? 0 : 230));
    });
    Renderer one, banded;
    for (Renderer* r : {&one, &banded}) {
        r->setFrameBufferSize(kW, kH);
        r->setDesignToFrame(AffineTransform(1, 0, 0, -1, 0, float(kH)));
    }
    // Several frames between some changes, one between others, and back to one thread.
    const int counts[] = {4, 1, 3, 1, 4, 2, 4, 3, 1, 16, 1, 2};
    int frame = 0;
    for (int round = 0; round < 20; ++round) {
        for (int threads : counts) {
            banded.setBandThreads(threads);
            ASSERT_EQ(banded.bandThreads(), threads);
            for (int again = 0; again < 1 + (round + threads) % 3; ++again, ++frame) {
                drawFrame(one, t, frame);
                drawFrame(banded, t, frame);
                ASSERT_EQ(std::memcmp(banded.pixels(), one.pixels(), size_t(kW) * kH * 4), 0)
                    << "frame " << frame << " on " << threads << " band threads (round " << round
                    << ") must be the one-thread frame";
            }
        }
    }
    banded.setBandThreads(1);
}

}  // namespace
