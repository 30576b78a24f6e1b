/*
 * Converts straight RGB or RGBA pixels into premultiplied texels and keeps an optional half-size
 * copy in step with them. The fill methods check their input before changing any member, so a
 * rejected call leaves the old picture whole, and a successful fill ends in texelsChanged, which
 * bumps the shared change counter and rebuilds the copy. Re-creating the renderer reaches refill
 * through a listener held from constructor to destructor. The SSE2 paths take several pixels at a
 * time and leave the remainder to plain loops that give equal results.
 */
#include "engine/io/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/platform/Platform.h"

namespace ve {

namespace {
std::atomic<uint64_t> g_texelChanges{0};
}  // namespace

uint64_t Texture2D::changeCount() { return g_texelChanges.load(std::memory_order_relaxed); }

Texture2D* Texture2D::create()
{
    auto* texture = new Texture2D();
    texture->autorelease();
    return texture;
}

Texture2D::Texture2D()
{
    // The listener captures this, so the destructor must remove it, or a later re-creation would
    // call a dead texture.
    _recreatedListener = platform::addRendererRecreatedListener([this] { refill(); });
}

Texture2D::~Texture2D() { platform::removeRendererRecreatedListener(_recreatedListener); }

bool Texture2D::initWithImage(const Image* image)
{
    if (!image || image->isEmpty()) return false;
    return initWithData(image->getData(), image->getDataLen(), image->getPixelFormat(), image->getWidth(),
                        image->getHeight());
}

namespace {
// Premultiply with rounding: c * a / 255.
inline uint32_t premultiplied(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    if (a == 255) return r | (g << 8) | (b << 16) | 0xFF000000u;
    auto pm = [a](uint32_t c) {
        // Rounds c * a / 255 without a division: c = 200 and a = 128 give x = 25728, then (25728 +
        // 100) >> 8 = 100, where the exact value is about 100.39.
        const uint32_t x = c * a + 128u;
        return (x + (x >> 8)) >> 8;
    };
    return pm(r) | (pm(g) << 8) | (pm(b) << 16) | (a << 24);
}
}  // namespace

bool Texture2D::initWithData(const void* data, size_t dataLen, PixelFormat format, int pixelsWide, int pixelsHigh)
{
    const int bpp = bytesPerPixel(format);
    if (!data || bpp == 0 || pixelsWide <= 0 || pixelsHigh <= 0) return false;
    // Multiplied as size_t, because the product of two ints could overflow.
    const size_t count = size_t(pixelsWide) * size_t(pixelsHigh);
    if (dataLen < count * size_t(bpp)) return false;
    const auto* s = static_cast<const unsigned char*>(data);
    _texels.resize(count);
    _width = pixelsWide;
    _height = pixelsHigh;
    _format = format;
    uint32_t* d = _texels.data();
    if (format == PixelFormat::RGB888) {
        for (size_t i = 0; i < count; ++i, s += 3) {
            d[i] = uint32_t(s[0]) | (uint32_t(s[1]) << 8) | (uint32_t(s[2]) << 16) | 0xFF000000u;
        }
        _opaque = true;
        texelsChanged();
        return true;
    }
    bool opaque = true;
    for (size_t i = 0; i < count; ++i, s += 4) {
        opaque = opaque && s[3] == 255;
        d[i] = premultiplied(s[0], s[1], s[2], s[3]);
    }
    _opaque = opaque;
    texelsChanged();
    return true;
}

bool Texture2D::initWithStraightPixels(std::vector<uint32_t>&& pixels, int pixelsWide, int pixelsHigh)
{
    if (pixelsWide <= 0 || pixelsHigh <= 0) return false;
    const size_t count = size_t(pixelsWide) * size_t(pixelsHigh);
    if (pixels.size() < count) return false;
    // Surplus pixels are cut so that the texel count equals width times height, as it does after
    // initWithData.
    pixels.resize(count);
    bool opaque = true;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Alpha is the top byte: an opaque pixel is its own texel, a clear one is 0.
    // Runs of four opaque or four clear pixels are taken whole.
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(pixels.data() + i);
        const __m128i alpha = _mm_and_si128(_mm_loadu_si128(at), alphaMask);
        // The mask has one bit for each of the 16 bytes, so 0xFFFF means that all four alphas are
        // 255.
        const int full = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask));
        if (full == 0xFFFF) continue;
        opaque = false;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF) {
            _mm_storeu_si128(at, _mm_setzero_si128());
            continue;
        }
        for (size_t k = i; k < i + 4; ++k) {
            uint32_t& p = pixels[k];
            const uint32_t a = p >> 24;
            if (a != 255) p = a == 0 ? 0u : premultiplied(p & 255, (p >> 8) & 255, (p >> 16) & 255, a);
        }
    }
#endif
    // Takes the last count % 4 pixels after the SSE2 loop, such as 2 of 10, or all of them without
    // SSE2.
    for (; i < count; ++i) {
        uint32_t& p = pixels[i];
        const uint32_t a = p >> 24;
        if (a == 255) continue;
        opaque = false;
        p = a == 0 ? 0u : premultiplied(p & 255, (p >> 8) & 255, (p >> 16) & 255, a);
    }
#else
    for (uint32_t& p : pixels) {
        // The bytes in memory order whatever the processor's byte order.
        unsigned char b[4];
        std::memcpy(b, &p, 4);
        opaque = opaque && b[3] == 255;
        p = premultiplied(b[0], b[1], b[2], b[3]);
    }
#endif
    _texels.swap(pixels);
    // After the first swap pixels holds the old texels; this one frees that memory at once, where
    // clear would keep the capacity.
    std::vector<uint32_t>().swap(pixels);
    _width = pixelsWide;
    _height = pixelsHigh;
    _format = PixelFormat::RGBA8888;
    _opaque = opaque;
    texelsChanged();
    return true;
}

void Texture2D::setHalfSizeLevel(bool enabled)
{
    if (enabled == _halfEnabled) return;
    _halfEnabled = enabled;
    texelsChanged();
}

void Texture2D::texelsChanged()
{
    g_texelChanges.fetch_add(1, std::memory_order_relaxed);
    rebuildHalfSizeLevel();
}

void Texture2D::rebuildHalfSizeLevel()
{
    if (!_halfEnabled || _texels.empty()) {
        std::vector<uint32_t>().swap(_half);
        return;
    }
    const int hw = halfSizeWide(), hh = halfSizeHigh();
    _half.resize(size_t(hw) * size_t(hh));
    for (int y = 0; y < hh; ++y) {
        // In an odd last row both indices meet: height 5 gives y0 = y1 = 4 for y = 2, and the
        // block has a single row.
        const int y0 = 2 * y, y1 = std::min(y0 + 1, _height - 1);
        const uint32_t* r0 = &_texels[size_t(y0) * size_t(_width)];
        const uint32_t* r1 = &_texels[size_t(y1) * size_t(_width)];
        uint32_t* out = &_half[size_t(y) * size_t(hw)];
        int x = 0;
#if defined(__SSE2__)
        // Whole 2 x 2 blocks, two at a time: (sum of four + 2) / 4 a channel,
        // exactly what the general loop below gives them.
        if (y1 != y0) {
            const __m128i zero = _mm_setzero_si128(), two = _mm_set1_epi16(2);
            // Each step reads four texels from both rows, so four must remain: with width 7 it
            // makes x = 0 and 1, and the loop below makes 2 and 3.
            for (; 2 * x + 3 < _width; x += 2) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + 2 * x));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + 2 * x));
                // Channels are widened to 16 bits, as four of them plus the rounding 2 can reach
                // 1022.
                const __m128i lo = _mm_add_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
                const __m128i hi = _mm_add_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
                // lo holds the column sums of texels 0 and 1, hi those of 2 and 3; regrouping the
                // halves adds 0 to 1 and 2 to 3, one sum per block.
                const __m128i pairs = _mm_add_epi16(_mm_unpacklo_epi64(lo, hi), _mm_unpackhi_epi64(lo, hi));
                const __m128i mean = _mm_srli_epi16(_mm_add_epi16(pairs, two), 2);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(mean, zero));
            }
        }
#endif
        for (; x < hw; ++x) {
            const int x0 = 2 * x, x1 = std::min(x0 + 1, _width - 1);
            // n is 4 for a whole block, 2 at an odd edge and 1 in an odd corner.
            const uint32_t n = uint32_t((x1 - x0 + 1) * (y1 - y0 + 1));
            uint32_t texel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = r0[x0] >> shift & 255u;
                if (x1 != x0) sum += r0[x1] >> shift & 255u;
                if (y1 != y0) {
                    sum += r1[x0] >> shift & 255u;
                    if (x1 != x0) sum += r1[x1] >> shift & 255u;
                }
                // Half of n is added to round: 10 and 11 with n = 2 give (21 + 1) / 2 = 11. A mean
                // stays at or below 255, so it cannot spill into the next channel.
                texel |= ((sum + n / 2u) / n) << shift;
            }
            out[x] = texel;
        }
    }
}

void Texture2D::refill()
{
    if (_refill) {
        Refill call = _refill;  // the refill may replace itself
        call(*this);
    }
}

}  // namespace ve
