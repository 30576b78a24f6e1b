// Picture fixtures of the image tests: pixel blocks made from a colour function,
// written as PNG, JPEG, ".cpt" twins or resource packages.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "framework/files/Help.h"
#include "framework/files/PackageWriter.h"
#include "tests/support/TempDir.h"

namespace image_test {

using Bytes = std::vector<unsigned char>;
using Rgba = std::array<int, 4>;
using ColourFn = std::function<Rgba(int x, int y)>;

// width x height pixels of 3 or 4 bytes, pixel (x, y) = colour(x, y).
inline Bytes Pixels(int width, int height, int channels, const ColourFn& colour)
{
    Bytes out(size_t(width) * height * channels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = colour(x, y);
            for (int k = 0; k < channels; ++k) out[(size_t(y) * width + x) * channels + k] = uint8_t(c[k]);
        }
    return out;
}

inline ColourFn Flat(int r, int g, int b, int a = 255)
{
    return [=](int, int) { return Rgba{r, g, b, a}; };
}

// A different colour for every pixel of a small picture.
inline Rgba Distinct(int x, int y) { return Rgba{x * 16 + 1, y * 16 + 2, (x + y) * 8 + 3, 200 + x + y}; }
// Distinct as an RGB picture holds it (PixelAt gives alpha 255).
inline Rgba DistinctRgb(int x, int y)
{
    Rgba c = Distinct(x, y);
    c[3] = 255;
    return c;
}

// The encoded bytes of the pixels as PNG (channels 3 or 4) or JPEG (channels 3).
inline Bytes Encode(int width, int height, int channels, const ColourFn& colour, bool jpeg = false)
{
    const Bytes px = Pixels(width, height, channels, colour);
    ve::Image image;
    EXPECT_TRUE(image.initWithRawData(px.data(), px.size(), width, height,
                                      channels == 4 ? ve::PixelFormat::RGBA8888 : ve::PixelFormat::RGB888));
    Bytes out;
    EXPECT_TRUE(jpeg ? image.encodeJPEG(out, 95) : image.encodePNG(out));
    return out;
}

inline bool Write(const std::string& path, const Bytes& bytes)
{
    return ve::FileUtils::getInstance()->writeDataToFile(bytes, path);
}

// The pixel (x, y) of an image as four ints (alpha 255 for RGB).
inline Rgba PixelAt(const ve::Image& image, int x, int y)
{
    const int bpp = ve::bytesPerPixel(image.getPixelFormat());
    const unsigned char* p = image.getData() + (size_t(y) * image.getWidth() + x) * bpp;
    return Rgba{p[0], p[1], p[2], bpp == 4 ? p[3] : 255};
}

// Whether two colours differ by at most `tolerance` in every channel (JPEG is lossy).
inline bool Near(const Rgba& a, const Rgba& b, int tolerance = 12)
{
    for (int k = 0; k < 4; ++k)
        if (std::abs(a[k] - b[k]) > tolerance) return false;
    return true;
}

// Clean file utilities with the ".cpt" read hook, and a temporary folder.
class ImageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ve::FileUtils::getInstance()->reset();
        Help::InstallResourceReadHook();
    }
    void TearDown() override { ve::FileUtils::getInstance()->reset(); }

    testsupport::TempDir m_dir;
};

}  // namespace image_test
