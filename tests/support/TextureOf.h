#pragma once
// Builds small textures texel by texel for drawing tests.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/base/Color.h"
#include "engine/io/Texture2D.h"

namespace testsupport {

// A w x h RGBA texture (straight alpha) with colour(x, y) -> ve::Color4B at each
// texel, row 0 first. Autoreleased; a failed upload is a test failure. Main thread.
template <class F>
ve::Texture2D* textureOf(int w, int h, F colour) {
    std::vector<unsigned char> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const ve::Color4B c = colour(x, y);
            unsigned char* p = &px[(size_t(y) * w + x) * 4];
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    ve::Texture2D* t = ve::Texture2D::create();
    EXPECT_TRUE(t->initWithData(px.data(), px.size(), ve::PixelFormat::RGBA8888, w, h));
    return t;
}

}  // namespace testsupport
