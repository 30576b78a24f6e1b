#pragma once
// Builds small pictures and textures texel by texel for drawing tests.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/base/Color.h"
#include "engine/io/Texture2D.h"

namespace testsupport {

// The RGBA bytes (straight alpha, row 0 first) of w x h texels, texel (x, y)
// being colour(x, y) -> ve::Color4B. Any thread.
template <class F>
std::vector<unsigned char> rgbaPixels(int w, int h, F colour)
{
    std::vector<unsigned char> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const ve::Color4B c = colour(x, y);
            unsigned char* p = &px[(size_t(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return px;
}

// A w x h texture of rgbaPixels(w, h, colour). Autoreleased; a failed upload is
// a test failure. Main thread.
template <class F>
ve::Texture2D* textureOf(int w, int h, F colour)
{
    const std::vector<unsigned char> px = rgbaPixels(w, h, colour);
    ve::Texture2D* t = ve::Texture2D::create();
    EXPECT_TRUE(t->initWithData(px.data(), px.size(), ve::PixelFormat::RGBA8888, w, h));
    return t;
}

}  // namespace testsupport
