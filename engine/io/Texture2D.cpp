#include "engine/io/Texture2D.h"

#include <atomic>
#include <cstring>

#include "engine/platform/Platform.h"

namespace ve {

namespace {
std::atomic<uint64_t> g_texelChanges{0};
}  // namespace

uint64_t Texture2D::changeCount() { return g_texelChanges.load(std::memory_order_relaxed); }

Texture2D* Texture2D::create() {
    auto* texture = new Texture2D();
    texture->autorelease();
    return texture;
}

Texture2D::Texture2D() {
    _recreatedListener = platform::addRendererRecreatedListener([this] { reloadFromPixels(); });
}

Texture2D::~Texture2D() { platform::removeRendererRecreatedListener(_recreatedListener); }

bool Texture2D::initWithImage(const Image* image) {
    if (!image || image->isEmpty()) return false;
    return initWithData(image->getData(), image->getDataLen(), image->getPixelFormat(),
                        image->getWidth(), image->getHeight());
}

bool Texture2D::initWithData(const void* data, size_t dataLen, PixelFormat format, int pixelsWide,
                             int pixelsHigh) {
    const int bpp = bytesPerPixel(format);
    if (!data || bpp == 0 || pixelsWide <= 0 || pixelsHigh <= 0) return false;
    const size_t need = size_t(pixelsWide) * size_t(pixelsHigh) * size_t(bpp);
    if (dataLen < need) return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Refilling a texture from its own kept pixels must not read freed memory.
    std::vector<unsigned char> pixels(bytes, bytes + need);
    _pixels.swap(pixels);
    _width = pixelsWide;
    _height = pixelsHigh;
    _format = format;
    rebuildTexels();
    return true;
}

void Texture2D::reloadFromPixels() {
    if (!_pixels.empty()) rebuildTexels();
}

void Texture2D::rebuildTexels() {
    g_texelChanges.fetch_add(1, std::memory_order_relaxed);
    const size_t count = size_t(_width) * size_t(_height);
    _texels.resize(count);
    const unsigned char* s = _pixels.data();
    uint32_t* d = _texels.data();
    if (_format == PixelFormat::RGB888) {
        for (size_t i = 0; i < count; ++i, s += 3) {
            d[i] = uint32_t(s[0]) | (uint32_t(s[1]) << 8) | (uint32_t(s[2]) << 16) | 0xFF000000u;
        }
        _opaque = true;
        return;
    }
    bool opaque = true;
    for (size_t i = 0; i < count; ++i, s += 4) {
        const uint32_t a = s[3];
        if (a == 255) {
            d[i] = uint32_t(s[0]) | (uint32_t(s[1]) << 8) | (uint32_t(s[2]) << 16) | 0xFF000000u;
            continue;
        }
        opaque = false;
        // Premultiply with rounding: c * a / 255.
        auto pm = [a](uint32_t c) {
            const uint32_t x = c * a + 128u;
            return (x + (x >> 8)) >> 8;
        };
        d[i] = pm(s[0]) | (pm(s[1]) << 8) | (pm(s[2]) << 16) | (a << 24);
    }
    _opaque = opaque;
}

}  // namespace ve
