/*
 * Passes a canvas's pixels to the engine's image class and returns the encoded PNG or JPEG bytes;
 * an empty result means that a step failed.
 */
#include "tools/assetmaker/ImageIO.h"

#include "engine/io/Image.h"

namespace assetmaker {

std::vector<uint8_t> EncodePng(const Canvas& canvas)
{
    std::vector<uint8_t> out;
    ve::Image image;
    const auto& px = canvas.pixels();
    if (!image.initWithRawData(px.data(), px.size(), canvas.width(), canvas.height(), ve::PixelFormat::RGBA8888) ||
        !image.encodePNG(out))
        out.clear();
    return out;
}

std::vector<uint8_t> EncodeJpeg(const Canvas& canvas, int quality)
{
    // JPEG has no alpha: what is see-through in the art shows white.
    const auto& px = canvas.pixels();
    std::vector<uint8_t> rgb(size_t(canvas.width()) * canvas.height() * 3);
    for (size_t p = 0, n = rgb.size() / 3; p < n; ++p) {
        const unsigned a = px[p * 4 + 3];
        // Blends over white, adding 127 to round to nearest: value 100 at alpha 128 gives (12800 +
        // 32385 + 127) / 255 = 177.
        for (int k = 0; k < 3; ++k) rgb[p * 3 + k] = uint8_t((px[p * 4 + k] * a + 255 * (255 - a) + 127) / 255);
    }
    std::vector<uint8_t> out;
    ve::Image image;
    // `rgb` is moved from here and must not be used afterwards.
    if (!image.initWithPixels(std::move(rgb), canvas.width(), canvas.height(), ve::PixelFormat::RGB888) ||
        !image.encodeJPEG(out, quality))
        out.clear();
    return out;
}

}  // namespace assetmaker
