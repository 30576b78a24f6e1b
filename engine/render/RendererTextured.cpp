// The renderer's textured path: quads of texels drawn with any affine transform,
// colour tint and opacity, grayscale, clipping and "over" blending into the frame.
//
// Texels and frame pixels are 32-bit RGBA (bytes R, G, B, A in memory order); the
// texels carry premultiplied alpha, so blending is out = src + dst * (1 - srcA).
// A quad is the affine image of a texel rectangle, so the frame-to-texel mapping is
// one affine function: each frame row is a span where that function stays inside the
// rectangle, and a pixel is covered when its centre is. Quads drawn 1:1 (unscaled,
// turned by a multiple of a quarter turn, flipped or not) step through the texels by
// whole texels with nearest sampling; every other quad samples bilinearly.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "engine/io/Texture2D.h"

namespace ve {

namespace {

// Everything on the per-pixel path is inlined into the rasteriser, so that each build
// of it (see rasterQuadAny) holds its own copy in its own instruction set.
#define VE_INLINE __attribute__((always_inline)) inline

constexpr uint32_t kLanes = 0x00FF00FFu;

// x / 255, rounded, on two 16-bit lanes at once (each lane at most 255 * 255).
VE_INLINE uint32_t div255Lanes(uint32_t x) {
    return ((x + 0x00800080u + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

VE_INLINE uint32_t div255(uint32_t x) { return (x + 128u + ((x + 128u) >> 8)) >> 8; }

// Premultiplied src over a straight-alpha dst that is not fully opaque.
uint32_t overTranslucent(uint32_t dst, uint32_t src) {
    const uint32_t sa = src >> 24;
    const uint32_t da = dst >> 24;
    const uint32_t dw = da * (255u - sa);
    const uint32_t outA = sa * 255u + dw;
    if (outA == 0) return 0;
    uint32_t out = ((outA + 127u) / 255u) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t s = (src >> shift) & 255u, d = (dst >> shift) & 255u;
        out |= std::min(255u, (s * 255u * 255u + d * dw + outA / 2u) / outA) << shift;
    }
    return out;
}

// Premultiplied src over dst. The frame keeps straight alpha; over an opaque pixel
// (the usual case) the premultiplied formula gives exactly that.
VE_INLINE uint32_t over(uint32_t dst, uint32_t src) {
    if ((dst >> 24) != 255u) return overTranslucent(dst, src);
    const uint32_t ia = 255u - (src >> 24);
    const uint32_t rb = div255Lanes((dst & kLanes) * ia);
    const uint32_t ag = div255Lanes(((dst >> 8) & kLanes) * ia);
    return src + (rb | (ag << 8));
}

// a + (b - a) * f / 256 on all four channels, f in 0..256.
VE_INLINE uint32_t lerp(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256u - f;
    const uint32_t rb = (((a & kLanes) * g + (b & kLanes) * f) >> 8) & kLanes;
    const uint32_t ag = ((((a >> 8) & kLanes) * g + ((b >> 8) & kLanes) * f) >> 8) & kLanes;
    return rb | (ag << 8);
}

struct Shade {
    uint32_t mulR = 255, mulG = 255, mulB = 255, mulA = 255;  // tint times opacity
};

template <bool kTint, bool kGray>
VE_INLINE uint32_t shade(uint32_t s, const Shade& sh) {
    if (kGray) {
        const uint32_t y = (77u * (s & 255u) + 150u * ((s >> 8) & 255u) + 29u * ((s >> 16) & 255u)) >> 8;
        s = (s & 0xFF000000u) | (y * 0x010101u);
    }
    if (kTint) {
        const uint32_t r = div255((s & 255u) * sh.mulR);
        const uint32_t g = div255(((s >> 8) & 255u) * sh.mulG);
        const uint32_t b = div255(((s >> 16) & 255u) * sh.mulB);
        const uint32_t a = div255((s >> 24) * sh.mulA);
        s = r | (g << 8) | (b << 16) | (a << 24);
    }
    return s;
}

template <bool kTint, bool kGray>
VE_INLINE void put(uint32_t& d, uint32_t s, const Shade& sh) {
    s = shade<kTint, kGray>(s, sh);
    const uint32_t a = s >> 24;
    if (a == 255u) {
        d = s;
    } else if (a != 0u) {
        d = over(d, s);
    }
}

#if defined(__SSE2__)
// Four pixels at a time: eight 16-bit lanes hold two pixels' channels.
VE_INLINE __m128i div255x8(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

VE_INLINE __m128i shade4(__m128i s, __m128i mul) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mul));
    const __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mul));
    return _mm_packus_epi16(lo, hi);
}

// Premultiplied src over four opaque dst pixels.
VE_INLINE __m128i over4(__m128i d, __m128i s) {
    const __m128i zero = _mm_setzero_si128();
    __m128i ia = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(s, 24));
    ia = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));
    const __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(ia, ia)));
    const __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(ia, ia)));
    return _mm_add_epi8(s, _mm_packus_epi16(lo, hi));
}

// Four pixels' luminance (as in shade), alpha kept.
VE_INLINE __m128i gray4(__m128i s) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i w = _mm_setr_epi16(77, 150, 29, 0, 77, 150, 29, 0);
    // Per pixel: (77r + 150g, 29b) in two 32-bit lanes.
    const __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi8(s, zero), w);
    const __m128i hi = _mm_madd_epi16(_mm_unpackhi_epi8(s, zero), w);
    const __m128 lf = _mm_castsi128_ps(lo), hf = _mm_castsi128_ps(hi);
    const __m128i rg = _mm_castps_si128(_mm_shuffle_ps(lf, hf, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i b = _mm_castps_si128(_mm_shuffle_ps(lf, hf, _MM_SHUFFLE(3, 1, 3, 1)));
    const __m128i y = _mm_srli_epi32(_mm_add_epi32(rg, b), 8);
    const __m128i yyy = _mm_or_si128(_mm_or_si128(y, _mm_slli_epi32(y, 8)), _mm_slli_epi32(y, 16));
    return _mm_or_si128(yyy, _mm_and_si128(s, _mm_set1_epi32(int(0xFF000000u))));
}

// Blends four shaded source pixels into d[0..3].
template <bool kTint, bool kGray = false>
VE_INLINE void put4(uint32_t* d, __m128i s, __m128i mul, const Shade& sh) {
    if (kGray) s = gray4(s);
    if (kTint) s = shade4(s, mul);
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
    const __m128i sa = _mm_and_si128(s, alphaMask);
    const int transparent = _mm_movemask_epi8(_mm_cmpeq_epi32(sa, _mm_setzero_si128()));
    if (transparent == 0xFFFF) return;
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const int dstOpaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(dv, alphaMask), alphaMask));
    if (dstOpaque != 0xFFFF) {  // rare: blending over a see-through frame
        alignas(16) uint32_t tmp[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(tmp), s);
        for (int k = 0; k < 4; ++k) put<false, false>(d[k], tmp[k], sh);
        return;
    }
    const int srcOpaque = _mm_movemask_epi8(_mm_cmpeq_epi32(sa, alphaMask));
    const __m128i out = srcOpaque == 0xFFFF ? s : over4(dv, s);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out);
}

// Asks for the cache lines of n pixels from p on; sprites are small and scattered,
// so the hardware prefetcher rarely sees their rows coming.
VE_INLINE void prefetchRun(const uint32_t* p, int n) {
    for (int k = 0; k < n; k += 16) _mm_prefetch(reinterpret_cast<const char*>(p + k), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(p + n - 1), _MM_HINT_T0);
}

VE_INLINE __m128i mulOf(const Shade& sh) {
    return _mm_setr_epi16(short(sh.mulR), short(sh.mulG), short(sh.mulB), short(sh.mulA), short(sh.mulR),
                          short(sh.mulG), short(sh.mulB), short(sh.mulA));
}
#endif

// Nearest sampling at whole-texel steps (1:1 quads in any quarter-turn orientation).
template <bool kTint, bool kGray>
VE_INLINE void stepRow(uint32_t* d, int n, const uint32_t* s, ptrdiff_t step, const Shade& sh) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i mul = mulOf(sh);
    if (step == 1) {
        for (; i + 4 <= n; i += 4)
            put4<kTint, kGray>(d + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), mul, sh);
    } else {
        for (; i + 4 <= n; i += 4) {
            const uint32_t* p = s + ptrdiff_t(i) * step;
            put4<kTint, kGray>(d + i, _mm_setr_epi32(int(p[0]), int(p[step]), int(p[2 * step]), int(p[3 * step])),
                               mul, sh);
        }
    }
#endif
    for (; i < n; ++i) put<kTint, kGray>(d[i], s[ptrdiff_t(i) * step], sh);
}

struct Source {
    const uint32_t* texels = nullptr;
    int texW = 0;
    int u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texel rectangle, half-open, inside the texture
    // The four-pixel bilinear path may run: 16.16 texel positions fit 32 bits, texel
    // indices 16 bits, and the rectangle is at least 2 x 2 so both taps stay inside.
    bool fast4 = false;
    // Eight texels from any tap of the rectangle on stay inside its texture row.
    bool window = false;
};

// The bilinear sample at (u, v), 16.16 texel units, clamped to the texel rectangle.
VE_INLINE uint32_t sampleBilinear(int64_t u, int64_t v, const Source& src) {
    // Texel centres sit at half-texel positions.
    const int64_t uu = u - 32768, vv = v - 32768;
    int x0 = int(uu >> 16), y0 = int(vv >> 16);
    const uint32_t fx = uint32_t((uu >> 8) & 255), fy = uint32_t((vv >> 8) & 255);
    int x1 = x0 + 1, y1 = y0 + 1;
    const int maxU = src.u1 - 1, maxV = src.v1 - 1;
    x0 = std::clamp(x0, src.u0, maxU);
    x1 = std::clamp(x1, src.u0, maxU);
    y0 = std::clamp(y0, src.v0, maxV);
    y1 = std::clamp(y1, src.v0, maxV);
    const uint32_t* r0 = src.texels + ptrdiff_t(y0) * src.texW;
    const uint32_t* r1 = src.texels + ptrdiff_t(y1) * src.texW;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Lanes: texel x0's channels, then texel x1's, for each row.
    const __m128i a = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(r0[x0])), _mm_cvtsi32_si128(int(r0[x1]))), zero);
    const __m128i b = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(r1[x0])), _mm_cvtsi32_si128(int(r1[x1]))), zero);
    const __m128i col = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(a, _mm_set1_epi16(short(256 - fy))), _mm_mullo_epi16(b, _mm_set1_epi16(short(fy)))), 8);
    const __m128i wx = _mm_setr_epi16(short(256 - fx), short(256 - fx), short(256 - fx), short(256 - fx), short(fx),
                                      short(fx), short(fx), short(fx));
    __m128i m = _mm_mullo_epi16(col, wx);
    m = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), 8);
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(m, zero)));
#else
    const uint32_t top = lerp(r0[x0], r0[x1], fx);
    const uint32_t bottom = lerp(r1[x0], r1[x1], fx);
    return lerp(top, bottom, fy);
#endif
}

// floor(a / b) for b > 0, in 32 bits when the values allow (a faster division).
VE_INLINE int64_t floorDiv(int64_t a, int64_t b) {
    if (a >= 0) return (a <= INT32_MAX && b <= INT32_MAX) ? int64_t(uint32_t(a) / uint32_t(b)) : a / b;
    const int64_t m = -a + b - 1;
    return -((m <= INT32_MAX && b <= INT32_MAX) ? int64_t(uint32_t(m) / uint32_t(b)) : m / b);
}

// Narrows [first, last) to the pixels i whose position c + i * step lies in [lo, hi).
VE_INLINE void narrowTo(int64_t c, int64_t step, int64_t lo, int64_t hi, int& first, int& last) {
    int64_t f, l;
    if (step == 0) {
        if (c >= lo && c < hi) return;
        f = 0, l = 0;
    } else if (step > 0) {
        f = floorDiv(lo - c + step - 1, step);
        l = floorDiv(hi - c - 1, step) + 1;
    } else {
        f = floorDiv(c - hi, -step) + 1;
        l = floorDiv(c - lo, -step) + 1;
    }
    first = int(std::max<int64_t>(first, f));
    last = int(std::max<int64_t>(first, std::min<int64_t>(last, l)));
}

#if defined(__SSE2__)
// Bilinear sampling of four pixels at once, giving the same values as sampleBilinear.
// Positions are 16.16 texel units less half a texel (texel centres at whole values).
// Positions are clamped rather than indices: a position clamped to the last texel is
// taken as the right-hand (lower) tap at full weight, so every tap pair is two
// neighbouring texels inside the rectangle and loads as one 64-bit word. Inside the
// rectangle less its last texel row and column no clamping is needed (kClamp false).
class Bilinear4 {
public:
    explicit Bilinear4(const Source& src)
        : _texels(src.texels), _stride(src.texW), _uLo(src.u0 * 65536), _uHi((src.u1 - 1) * 65536),
          _vLo(src.v0 * 65536), _vHi((src.v1 - 1) * 65536) {}

    int64_t uLo() const { return _uLo; }
    int64_t uHi() const { return _uHi; }
    int64_t vLo() const { return _vLo; }
    int64_t vHi() const { return _vHi; }

    // Any four positions.
    template <bool kClamp>
    __attribute__((always_inline)) __m128i sample(__m128i uu, __m128i vv) const {
        __m128i x0, fx, y0, fy;
        split<kClamp>(uu, _uLo, _uHi, x0, fx);
        split<kClamp>(vv, _vLo, _vHi, y0, fy);
        const __m128i k256 = _mm_set1_epi16(256);
        const __m128i wy1 = _mm_or_si128(fy, _mm_slli_epi32(fy, 16)), wy0 = _mm_sub_epi16(k256, wy1);
        const __m128i off = _mm_madd_epi16(_mm_or_si128(x0, _mm_slli_epi32(y0, 16)),
                                           _mm_set1_epi32(int32_t(uint32_t(_stride) << 16 | 1u)));
        const uint32_t* t = _texels;
        const ptrdiff_t st = _stride;
        return combine(horizontalWeights(fx), [&](int k, __m128i wx) __attribute__((always_inline)) {
            const uint32_t* p = t + lane(off, k);
            return _mm_mullo_epi16(vertical(p, p + st, lane16(wy0, k), lane16(wy1, k)), wx);
        });
    }

    // Positions along one texel row pair, fixed by setRow (quads drawn unturned).
    void setRow(int64_t vv) {
        vv = std::clamp(vv, _vLo, _vHi);
        int64_t y0 = vv >> 16;
        if (vv == _vHi) --y0;
        const int fy = int((vv - y0 * 65536) >> 8);
        _row0 = _texels + y0 * _stride;
        _row1 = _row0 + _stride;
        _oneRow = fy == 0 || fy == 256;
        if (fy == 256) _row0 = _row1;
        _fy = fy;
        _wy0 = _mm_set1_epi16(short(256 - fy));
        _wy1 = _mm_set1_epi16(short(fy));
    }
    bool oneRow() const { return _oneRow; }
    const uint32_t* row0() const { return _row0; }
    const uint32_t* row1() const { return _row1; }
    int rowWeight0() const { return 256 - _fy; }
    int rowWeight1() const { return _fy; }

    template <bool kClamp, bool kOneRow>
    __attribute__((always_inline)) __m128i sampleRow(__m128i uu) const {
        __m128i x0, fx;
        split<kClamp>(uu, _uLo, _uHi, x0, fx);
        const uint32_t* r0 = _row0;
        const uint32_t* r1 = _row1;
        const __m128i zero = _mm_setzero_si128();
        return combine(horizontalWeights(fx), [&](int k, __m128i wx) __attribute__((always_inline)) {
            const ptrdiff_t x = lane(x0, k);
            if (kOneRow)  // a weight of 256 (or 0) on the other row leaves the texels as they are
                return _mm_mullo_epi16(
                    _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + x)), zero), wx);
            return _mm_mullo_epi16(vertical(r0 + x, r1 + x, _wy0, _wy1), wx);
        });
    }

private:
    // Texel index (x0) and right-hand weight 0..256 of four positions.
    template <bool kClamp>
    __attribute__((always_inline)) static void split(__m128i pos, int64_t lo, int64_t hi, __m128i& index,
                                                     __m128i& weight) {
        if (kClamp) {
            const __m128i l = _mm_set1_epi32(int32_t(lo)), h = _mm_set1_epi32(int32_t(hi));
            __m128i m = _mm_cmpgt_epi32(l, pos);
            pos = _mm_or_si128(_mm_and_si128(m, l), _mm_andnot_si128(m, pos));
            m = _mm_cmpgt_epi32(pos, h);
            pos = _mm_or_si128(_mm_and_si128(m, h), _mm_andnot_si128(m, pos));
            index = _mm_add_epi32(_mm_srai_epi32(pos, 16), _mm_cmpeq_epi32(pos, h));
            weight = _mm_srli_epi32(_mm_sub_epi32(pos, _mm_slli_epi32(index, 16)), 8);
        } else {
            index = _mm_srai_epi32(pos, 16);
            weight = _mm_and_si128(_mm_srli_epi32(pos, 8), _mm_set1_epi32(255));
        }
    }

    VE_INLINE static int32_t lane(__m128i v, int k) {
        switch (k) {
        case 0: return _mm_cvtsi128_si32(v);
        case 1: return _mm_cvtsi128_si32(_mm_shuffle_epi32(v, 0x55));
        case 2: return _mm_cvtsi128_si32(_mm_shuffle_epi32(v, 0xAA));
        default: return _mm_cvtsi128_si32(_mm_shuffle_epi32(v, 0xFF));
        }
    }

    // Lane k (holding a weight twice) across all eight 16-bit lanes.
    VE_INLINE static __m128i lane16(__m128i w, int k) {
        switch (k) {
        case 0: return _mm_shuffle_epi32(w, 0x00);
        case 1: return _mm_shuffle_epi32(w, 0x55);
        case 2: return _mm_shuffle_epi32(w, 0xAA);
        default: return _mm_shuffle_epi32(w, 0xFF);
        }
    }

    // Per pixel: four lanes of 256 - w, then four of w (left and right tap).
    struct Weights { __m128i lo, hi; };
    VE_INLINE static Weights horizontalWeights(__m128i fx) {
        const __m128i wx1 = _mm_or_si128(fx, _mm_slli_epi32(fx, 16));
        const __m128i wx0 = _mm_sub_epi16(_mm_set1_epi16(256), wx1);
        return {_mm_unpacklo_epi32(wx0, wx1), _mm_unpackhi_epi32(wx0, wx1)};
    }

    // Both rows' tap pairs mixed vertically: left tap's channels low, right tap's high.
    __attribute__((always_inline)) static __m128i vertical(const uint32_t* top, const uint32_t* bottom, __m128i wy0,
                                                           __m128i wy1) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero);
        const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), zero);
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, wy0), _mm_mullo_epi16(b, wy1)), 8);
    }

    // tap(k, wx) gives pixel k's left and right columns, weighted: add them and pack.
    template <class Tap>
    __attribute__((always_inline)) static __m128i combine(const Weights& w, Tap tap) {
        const __m128i m0 = tap(0, _mm_shuffle_epi32(w.lo, _MM_SHUFFLE(1, 1, 0, 0)));
        const __m128i m1 = tap(1, _mm_shuffle_epi32(w.lo, _MM_SHUFFLE(3, 3, 2, 2)));
        const __m128i m2 = tap(2, _mm_shuffle_epi32(w.hi, _MM_SHUFFLE(1, 1, 0, 0)));
        const __m128i m3 = tap(3, _mm_shuffle_epi32(w.hi, _MM_SHUFFLE(3, 3, 2, 2)));
        const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(m0, m1), _mm_unpackhi_epi64(m0, m1)), 8);
        const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(m2, m3), _mm_unpackhi_epi64(m2, m3)), 8);
        return _mm_packus_epi16(lo, hi);
    }

    const uint32_t* _texels;
    ptrdiff_t _stride;
    int64_t _uLo, _uHi, _vLo, _vHi;
    const uint32_t* _row0 = nullptr;
    const uint32_t* _row1 = nullptr;
    bool _oneRow = false;
    int _fy = 0;
    __m128i _wy0 = _mm_setzero_si128(), _wy1 = _mm_setzero_si128();
};

// Four positions c, c + step, c + 2 step, c + 3 step in 32-bit lanes. Lanes wrap as
// the 64-bit sums would overflow; positions inside the rectangle never do.
VE_INLINE __m128i lanesOf(int64_t c, int64_t step) {
    return _mm_setr_epi32(int32_t(uint32_t(c)), int32_t(uint32_t(c + step)), int32_t(uint32_t(c + 2 * step)),
                          int32_t(uint32_t(c + 3 * step)));
}

VE_INLINE __m128i stepOf(int64_t step) { return _mm_set1_epi32(int32_t(uint32_t(4 * step))); }

// Runs a sampler along a row, four pixels at a time: unclamped for the groups inside
// [inFirst, inLast), clamped elsewhere; the last one to three pixels blend through a
// small buffer so that every pixel of the row takes the same arithmetic.
template <bool kTint, bool kGray, class Sampler>
VE_INLINE void runRow(uint32_t* d, int n, int inFirst, int inLast, Sampler sampler,
                                                  const Shade& sh) {
    const __m128i mul = mulOf(sh);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = (i >= inFirst && i + 4 <= inLast) ? sampler.template at<false>() : sampler.template at<true>();
        put4<kTint, kGray>(d + i, s, mul, sh);
        sampler.advance();
    }
    if (i < n) {
        alignas(16) uint32_t tmp[4] = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
        const int k = n - i;
        for (int j = 0; j < 3; ++j)  // (a loop of k would become a library copy)
            if (j < k) tmp[j] = d[i + j];
        put4<kTint, kGray>(tmp, sampler.template at<true>(), mul, sh);
        for (int j = 0; j < 3; ++j)
            if (j < k) d[i + j] = tmp[j];
    }
}

struct FreeSampler {  // u and v both change along the row
    const Bilinear4& taps;
    __m128i uu, vv, du4, dv4;
    template <bool kClamp>
    __attribute__((always_inline)) __m128i at() const { return taps.sample<kClamp>(uu, vv); }
    void advance() {
        uu = _mm_add_epi32(uu, du4);
        vv = _mm_add_epi32(vv, dv4);
    }
};

template <bool kOneRow>
struct RowSampler {  // v fixed for the row
    const Bilinear4& taps;
    __m128i uu, du4;
    template <bool kClamp>
    __attribute__((always_inline)) __m128i at() const { return taps.sampleRow<kClamp, kOneRow>(uu); }
    void advance() { uu = _mm_add_epi32(uu, du4); }
};

// Whole-texel steps on one texel row with no fraction: bilinear sampling lands on
// texel centres and is exactly the nearest texel (odd whole shrink factors).
struct NearestSampler {
    const Bilinear4& taps;
    __m128i uu, du4;
    ptrdiff_t x;     // texel column of the four pixels' first (used only inside the rectangle)
    ptrdiff_t step;  // texels a pixel
    template <bool kClamp>
    __attribute__((always_inline)) __m128i at() const {
        if (kClamp) return taps.sampleRow<true, true>(uu);
        const uint32_t* p = taps.row0() + x;
        if (step == 1) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        return _mm_setr_epi32(int(p[0]), int(p[step]), int(p[2 * step]), int(p[3 * step]));
    }
    void advance() {
        uu = _mm_add_epi32(uu, du4);
        x += 4 * step;
    }
};
#endif

// The steps along a quad's rows: 16.16 texel units a pixel.
struct Steps {
    int64_t du = 0, dv = 0;
};

template <bool kTint, bool kGray>
VE_INLINE void bilinearRow(uint32_t* d, int n, int64_t u, int64_t v, const Steps& st, const Source& src, const Shade& sh) {
    const int64_t du = st.du, dv = st.dv;
#if defined(__SSE2__)
    if (src.fast4) {
        Bilinear4 taps(src);
        const int64_t cu = u - 32768, cv = v - 32768;
        // The pixels that need no clamping: strictly before the last texel column and row.
        int inFirst = 0, inLast = n;
        narrowTo(cu, du, taps.uLo(), taps.uHi(), inFirst, inLast);
        if (dv == 0) {
            taps.setRow(cv);
            if (!taps.oneRow()) {
                runRow<kTint, kGray>(d, n, inFirst, inLast, RowSampler<false>{taps, lanesOf(cu, du), stepOf(du)}, sh);
            } else if ((du & 0xFFFF) == 0 && inFirst < inLast && ((cu + inFirst * du) & 0xFF00) == 0) {
                const ptrdiff_t step = ptrdiff_t(du >> 16);
                const ptrdiff_t x = ptrdiff_t((cu + inFirst * du) >> 16) - ptrdiff_t(inFirst) * step;  // at pixel 0
                runRow<kTint, kGray>(d, n, inFirst, inLast, NearestSampler{taps, lanesOf(cu, du), stepOf(du), x, step},
                                     sh);
            } else {
                runRow<kTint, kGray>(d, n, inFirst, inLast, RowSampler<true>{taps, lanesOf(cu, du), stepOf(du)}, sh);
            }
        } else {
            narrowTo(cv, dv, taps.vLo(), taps.vHi(), inFirst, inLast);
            runRow<kTint, kGray>(d, n, inFirst, inLast,
                                 FreeSampler{taps, lanesOf(cu, du), lanesOf(cv, dv), stepOf(du), stepOf(dv)}, sh);
        }
        return;
    }
#endif
    for (int i = 0; i < n; ++i, u += du, v += dv) put<kTint, kGray>(d[i], sampleBilinear(u, v, src), sh);
}

// ---- 256-bit build of the row loops ------------------------------------------------
// Eight pixels at a time with the same arithmetic as the four-pixel code above, so both
// give the same bytes. Only the row loops carry the AVX2 target: the rasteriser calls
// them once a row when the processor has AVX2 (see Renderer::setWideVectors).
#if defined(__x86_64__) && defined(__GNUC__)
#define VE_HAVE_AVX2_ROWS 1
#define VE_AVX2 __attribute__((target("avx2")))

VE_AVX2 VE_INLINE __m256i div255x16(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

VE_AVX2 VE_INLINE __m256i shade8(__m256i s, __m256i mul) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), mul));
    const __m256i hi = div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), mul));
    return _mm256_packus_epi16(lo, hi);
}

// Premultiplied src over eight opaque dst pixels.
VE_AVX2 VE_INLINE __m256i over8(__m256i d, __m256i s) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i ia = _mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_srli_epi32(s, 24));
    ia = _mm256_or_si256(ia, _mm256_slli_epi32(ia, 16));
    const __m256i lo =
        div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi32(ia, ia)));
    const __m256i hi =
        div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi32(ia, ia)));
    return _mm256_add_epi8(s, _mm256_packus_epi16(lo, hi));
}

VE_AVX2 VE_INLINE __m256i gray8(__m256i s) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i w = _mm256_setr_epi16(77, 150, 29, 0, 77, 150, 29, 0, 77, 150, 29, 0, 77, 150, 29, 0);
    const __m256i lo = _mm256_madd_epi16(_mm256_unpacklo_epi8(s, zero), w);
    const __m256i hi = _mm256_madd_epi16(_mm256_unpackhi_epi8(s, zero), w);
    const __m256 lf = _mm256_castsi256_ps(lo), hf = _mm256_castsi256_ps(hi);
    const __m256i rg = _mm256_castps_si256(_mm256_shuffle_ps(lf, hf, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m256i b = _mm256_castps_si256(_mm256_shuffle_ps(lf, hf, _MM_SHUFFLE(3, 1, 3, 1)));
    const __m256i y = _mm256_srli_epi32(_mm256_add_epi32(rg, b), 8);
    const __m256i yyy = _mm256_or_si256(_mm256_or_si256(y, _mm256_slli_epi32(y, 8)), _mm256_slli_epi32(y, 16));
    return _mm256_or_si256(yyy, _mm256_and_si256(s, _mm256_set1_epi32(int(0xFF000000u))));
}

VE_AVX2 VE_INLINE __m256i mul8Of(const Shade& sh) {
    return _mm256_setr_epi16(short(sh.mulR), short(sh.mulG), short(sh.mulB), short(sh.mulA), short(sh.mulR),
                             short(sh.mulG), short(sh.mulB), short(sh.mulA), short(sh.mulR), short(sh.mulG),
                             short(sh.mulB), short(sh.mulA), short(sh.mulR), short(sh.mulG), short(sh.mulB),
                             short(sh.mulA));
}

// The lanes below `count`, as a mask of whole pixels.
VE_AVX2 VE_INLINE __m256i firstLanes(int count) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Blends eight shaded source pixels into d[0..7], or only the first `count` when kPart.
// With kUniform a group all clear is skipped and one all opaque stored as it is; without,
// every group is blended (the same bytes), which pays where groups change kind too often
// for the branches to be foreseen (turned quads). The rare see-through frame pixel goes
// one by one.
template <bool kTint, bool kGray, bool kUniform = true, bool kPart = false>
VE_AVX2 VE_INLINE void put8(uint32_t* d, __m256i s, __m256i mul, const Shade& sh, int count = 8) {
    if (kGray) s = gray8(s);
    if (kTint) s = shade8(s, mul);
    const __m256i alphaMask = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i sa = _mm256_and_si256(s, alphaMask);
    if (kUniform && _mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, _mm256_setzero_si256())) == -1) return;
    __m256i lanes = _mm256_setzero_si256(), dv;
    if (kPart) {
        lanes = firstLanes(count);
        dv = _mm256_or_si256(_mm256_maskload_epi32(reinterpret_cast<const int*>(d), lanes),
                             _mm256_andnot_si256(lanes, alphaMask));
    } else {
        dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(dv, alphaMask), alphaMask)) != -1) {
        alignas(32) uint32_t tmp[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(tmp), s);
        for (int k = 0; k < count; ++k) put<false, false>(d[k], tmp[k], sh);
        return;
    }
    const bool srcOpaque = kUniform && _mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, alphaMask)) == -1;
    const __m256i out = srcOpaque ? s : over8(dv, s);
    if (kPart) _mm256_maskstore_epi32(reinterpret_cast<int*>(d), lanes, out);
    else _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), out);
}

// Nearest sampling at whole-texel steps, eight pixels at a time.
template <bool kTint, bool kGray>
VE_AVX2 void stepRow8(uint32_t* d, int n, const uint32_t* s, ptrdiff_t step, const Shade& sh) {
    const __m256i mul = mul8Of(sh);
    int i = 0;
    if (step == 1) {
        for (; i + 8 <= n; i += 8)
            put8<kTint, kGray>(d + i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)), mul, sh);
    } else if (step == -1) {
        const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
        for (; i + 8 <= n; i += 8) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s - i - 7));
            put8<kTint, kGray>(d + i, _mm256_permutevar8x32_epi32(v, reverse), mul, sh);
        }
    } else if (step > -65536 && step < 65536) {  // a quarter turn: down or up the texel columns
        const int k = int(step);
        const __m256i index = _mm256_setr_epi32(0, k, 2 * k, 3 * k, 4 * k, 5 * k, 6 * k, 7 * k);
        for (; i + 8 <= n; i += 8)
            put8<kTint, kGray>(d + i, _mm256_i32gather_epi32(reinterpret_cast<const int*>(s + ptrdiff_t(i) * step),
                                                             index, 4),
                               mul, sh);
    }
    for (; i < n; i += 8) {  // the rest (a part group, or steps too long for the gather)
        alignas(32) uint32_t tmp[8] = {};
        const int count = std::min(8, n - i);
        for (int k = 0; k < count; ++k) tmp[k] = s[ptrdiff_t(i + k) * step];
        put8<kTint, kGray, true, true>(d + i, _mm256_load_si256(reinterpret_cast<const __m256i*>(tmp)), mul, sh,
                                       count);
    }
}

// Bilinear sampling of eight pixels, the same values as Bilinear4. Each tap pair is one
// 64-bit gather; a byte shuffle spreads it to 16-bit lanes with the left and right
// texels' channels side by side, so the horizontal step is one multiply-add. Gathers
// and unpacking work within 128-bit halves: pixels 0-3 land as (0|2), (1|3), and 4-7
// as (4|6), (5|7); the weights are laid out to match and one permute restores the order.
class Bilinear8 {
public:
    VE_AVX2 explicit Bilinear8(const Bilinear4& taps, const Source& src)
        : _texels(src.texels), _stride(src.texW), _uLo(int32_t(taps.uLo())), _uHi(int32_t(taps.uHi())),
          _vLo(int32_t(taps.vLo())), _vHi(int32_t(taps.vHi())), _row0(taps.row0()), _row1(taps.row1()),
          _wy0(_mm256_set1_epi16(short(taps.rowWeight0()))), _wy1(_mm256_set1_epi16(short(taps.rowWeight1()))) {}

    template <bool kClamp>
    VE_AVX2 VE_INLINE __m256i sample(__m256i uu, __m256i vv) const {
        __m256i x0, fx, y0, fy;
        split<kClamp>(uu, _uLo, _uHi, x0, fx);
        split<kClamp>(vv, _vLo, _vHi, y0, fy);
        const __m256i off = _mm256_madd_epi16(_mm256_or_si256(x0, _mm256_slli_epi32(y0, 16)),
                                              _mm256_set1_epi32(int32_t(uint32_t(_stride) << 16 | 1u)));
        const __m256i wy1 = halves(_mm256_or_si256(fy, _mm256_slli_epi32(fy, 16)));
        const __m256i wy0 = _mm256_sub_epi16(_mm256_set1_epi16(256), wy1);
        return mix(off, _texels, _texels + _stride, wx(fx), wy0, wy1, true);
    }

    template <bool kClamp, bool kOneRow>
    VE_AVX2 VE_INLINE __m256i sampleRow(__m256i uu) const {
        __m256i x0, fx;
        split<kClamp>(uu, _uLo, _uHi, x0, fx);
        return mix(x0, _row0, _row1, wx(fx), _wy0, _wy1, !kOneRow);
    }

    // As sampleRow, for steps of at most one texel a pixel (enlarged, or drawn 1:1 with
    // a fraction): the eight pixels' taps lie in nine neighbouring texels, so two loads a
    // row and a permute pick them, in the pixels' own order. `up`: the step is not negative.
    template <bool kClamp, bool kOneRow>
    VE_AVX2 VE_INLINE __m256i sampleWindow(__m256i uu, bool up) const {
        __m256i x0, fx;
        split<kClamp>(uu, _uLo, _uHi, x0, fx);
        const int base = up ? _mm256_cvtsi256_si32(x0) : _mm256_extract_epi32(x0, 7);
        const __m256i at = _mm256_sub_epi32(x0, _mm256_set1_epi32(base));
        const __m256i w = _mm256_or_si256(_mm256_sub_epi32(_mm256_set1_epi32(256), fx), _mm256_slli_epi32(fx, 16));
        __m256i v[4];
        spreadWindow(_row0 + base, at, v);
        if (!kOneRow) {
            __m256i b[4];
            spreadWindow(_row1 + base, at, b);
            for (int k = 0; k < 4; ++k)
                v[k] = _mm256_srli_epi16(
                    _mm256_add_epi16(_mm256_mullo_epi16(v[k], _wy0), _mm256_mullo_epi16(b[k], _wy1)), 8);
        }
        const __m256i p04 = _mm256_srli_epi32(_mm256_madd_epi16(v[0], _mm256_shuffle_epi32(w, 0x00)), 8);
        const __m256i p15 = _mm256_srli_epi32(_mm256_madd_epi16(v[1], _mm256_shuffle_epi32(w, 0x55)), 8);
        const __m256i p26 = _mm256_srli_epi32(_mm256_madd_epi16(v[2], _mm256_shuffle_epi32(w, 0xAA)), 8);
        const __m256i p37 = _mm256_srli_epi32(_mm256_madd_epi16(v[3], _mm256_shuffle_epi32(w, 0xFF)), 8);
        return _mm256_packus_epi16(_mm256_packs_epi32(p04, p15), _mm256_packs_epi32(p26, p37));
    }

    const uint32_t* row0() const { return _row0; }

private:
    // The left and right taps of eight pixels from the texels at p[0..8], at[k] the left
    // one's place; spread as in tap, pixels (0|4), (1|5), (2|6), (3|7).
    VE_AVX2 VE_INLINE static void spreadWindow(const uint32_t* p, __m256i at, __m256i v[4]) {
        const __m256i zero = _mm256_setzero_si256();
        const __m256i left = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), at);
        const __m256i right =
            _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1)), at);
        const __m256i lo = _mm256_unpacklo_epi8(left, right), hi = _mm256_unpackhi_epi8(left, right);
        v[0] = _mm256_unpacklo_epi8(lo, zero);
        v[1] = _mm256_unpackhi_epi8(lo, zero);
        v[2] = _mm256_unpacklo_epi8(hi, zero);
        v[3] = _mm256_unpackhi_epi8(hi, zero);
    }

    template <bool kClamp>
    VE_AVX2 VE_INLINE static void split(__m256i pos, int32_t lo, int32_t hi, __m256i& index, __m256i& weight) {
        if (kClamp) {
            const __m256i h = _mm256_set1_epi32(hi);
            pos = _mm256_min_epi32(_mm256_max_epi32(pos, _mm256_set1_epi32(lo)), h);
            index = _mm256_add_epi32(_mm256_srai_epi32(pos, 16), _mm256_cmpeq_epi32(pos, h));
            weight = _mm256_srli_epi32(_mm256_sub_epi32(pos, _mm256_slli_epi32(index, 16)), 8);
        } else {
            index = _mm256_srai_epi32(pos, 16);
            weight = _mm256_and_si256(_mm256_srli_epi32(pos, 8), _mm256_set1_epi32(255));
        }
    }

    // Per-pixel 32-bit lanes in the order (0 1 4 5 | 2 3 6 7), as the gathers leave them.
    VE_AVX2 VE_INLINE static __m256i halves(__m256i v) { return _mm256_permute4x64_epi64(v, _MM_SHUFFLE(3, 1, 2, 0)); }

    // Horizontal weights, 256 - w on the left texel and w on the right, as 16-bit pairs.
    VE_AVX2 VE_INLINE static __m256i wx(__m256i fx) {
        return halves(_mm256_or_si256(_mm256_sub_epi32(_mm256_set1_epi32(256), fx), _mm256_slli_epi32(fx, 16)));
    }

    // One pixel of each half: its tap pairs spread, mixed down the rows, then across.
    template <int kLane>
    VE_AVX2 VE_INLINE static __m256i tap(__m256i top, __m256i bottom, __m256i wx, __m256i wy0, __m256i wy1,
                                        bool twoRows) {
        // Second pixel of each 128-bit half's pair when kLane is odd.
        const __m256i spread =
            (kLane & 1) ? _mm256_setr_epi8(8, -1, 12, -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1, 8, -1, 12,
                                           -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1)
                        : _mm256_setr_epi8(0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1, 0, -1, 4, -1, 1,
                                           -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1);
        constexpr int kPick = kLane * 0x55;
        __m256i v = _mm256_shuffle_epi8(top, spread);
        if (twoRows) {
            const __m256i b = _mm256_shuffle_epi8(bottom, spread);
            v = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(v, _mm256_shuffle_epi32(wy0, kPick)),
                                                   _mm256_mullo_epi16(b, _mm256_shuffle_epi32(wy1, kPick))),
                                  8);
        }
        return _mm256_srli_epi32(_mm256_madd_epi16(v, _mm256_shuffle_epi32(wx, kPick)), 8);
    }

    // The tap pairs at row[o[0..3]]: (0 1 | 2 3). Plain loads: on the processors at hand
    // they beat the gather instructions.
    VE_AVX2 VE_INLINE static __m256i pairs(const uint32_t* row, const int32_t* o) {
        const auto pair = [](const uint32_t* lo, const uint32_t* hi) __attribute__((always_inline)) {
            const __m128 v = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lo)));
            return _mm_castps_si128(_mm_loadh_pi(v, reinterpret_cast<const __m64*>(hi)));
        };
        return _mm256_inserti128_si256(_mm256_castsi128_si256(pair(row + o[0], row + o[1])),
                                       pair(row + o[2], row + o[3]), 1);
    }

    // The eight samples at texel offsets `off` (the top-left tap) from row0 and row1.
    VE_AVX2 VE_INLINE static __m256i mix(__m256i off, const uint32_t* row0, const uint32_t* row1, __m256i wx,
                                         __m256i wy0, __m256i wy1, bool twoRows) {
        alignas(32) int32_t o[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(o), off);
        const __m256i g0 = pairs(row0, o), g1 = pairs(row0, o + 4);
        __m256i h0 = g0, h1 = g1;
        if (twoRows) {
            h0 = pairs(row1, o);
            h1 = pairs(row1, o + 4);
        }
        const __m256i p02 = tap<0>(g0, h0, wx, wy0, wy1, twoRows), p13 = tap<1>(g0, h0, wx, wy0, wy1, twoRows);
        const __m256i p46 = tap<2>(g1, h1, wx, wy0, wy1, twoRows), p57 = tap<3>(g1, h1, wx, wy0, wy1, twoRows);
        const __m256i packed =
            _mm256_packus_epi16(_mm256_packs_epi32(p02, p13), _mm256_packs_epi32(p46, p57));  // (0 1 4 5 | 2 3 6 7)
        return _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0));
    }

    const uint32_t* _texels;
    ptrdiff_t _stride;
    int32_t _uLo, _uHi, _vLo, _vHi;
    const uint32_t* _row0;
    const uint32_t* _row1;
    __m256i _wy0, _wy1;
};

// Eight positions c + k * step in 32-bit lanes, wrapping as lanesOf's do.
VE_AVX2 VE_INLINE __m256i lanes8Of(int64_t c, int64_t step) {
    return _mm256_add_epi32(_mm256_set1_epi32(int32_t(uint32_t(c))),
                            _mm256_mullo_epi32(_mm256_set1_epi32(int32_t(uint32_t(step))),
                                               _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
}

VE_AVX2 VE_INLINE __m256i step8Of(int64_t step) { return _mm256_set1_epi32(int32_t(uint32_t(8 * step))); }

struct FreeSampler8 {
    static constexpr bool kUniform = false;
    const Bilinear8& taps;
    __m256i uu, vv, du8, dv8;
    template <bool kClamp>
    VE_AVX2 VE_INLINE __m256i at() const { return taps.sample<kClamp>(uu, vv); }
    VE_AVX2 VE_INLINE void advance() {
        uu = _mm256_add_epi32(uu, du8);
        vv = _mm256_add_epi32(vv, dv8);
    }
};

template <bool kOneRow>
struct RowSampler8 {
    static constexpr bool kUniform = true;
    const Bilinear8& taps;
    __m256i uu, du8;
    template <bool kClamp>
    VE_AVX2 VE_INLINE __m256i at() const { return taps.sampleRow<kClamp, kOneRow>(uu); }
    VE_AVX2 VE_INLINE void advance() { uu = _mm256_add_epi32(uu, du8); }
};

template <bool kOneRow>
struct WindowSampler8 {  // RowSampler8 for steps of at most a texel
    static constexpr bool kUniform = true;
    const Bilinear8& taps;
    __m256i uu, du8;
    bool up;
    template <bool kClamp>
    VE_AVX2 VE_INLINE __m256i at() const { return taps.sampleWindow<kClamp, kOneRow>(uu, up); }
    VE_AVX2 VE_INLINE void advance() { uu = _mm256_add_epi32(uu, du8); }
};

struct NearestSampler8 {
    static constexpr bool kUniform = true;
    const Bilinear8& taps;
    __m256i uu, du8, index;  // index: the eight pixels' texel offsets from the first
    ptrdiff_t x, step;
    template <bool kClamp>
    VE_AVX2 VE_INLINE __m256i at() const {
        if (kClamp) return taps.sampleRow<true, true>(uu);
        const uint32_t* p = taps.row0() + x;
        if (step == 1) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        return _mm256_i32gather_epi32(reinterpret_cast<const int*>(p), index, 4);
    }
    VE_AVX2 VE_INLINE void advance() {
        uu = _mm256_add_epi32(uu, du8);
        x += 8 * step;
    }
};

// As runRow, eight pixels at a time; the last one to seven take masked loads and stores.
template <bool kTint, bool kGray, class Sampler>
VE_AVX2 VE_INLINE void runRow8(uint32_t* d, int n, int inFirst, int inLast, Sampler sampler, const Shade& sh) {
    const __m256i mul = mul8Of(sh);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s =
            (i >= inFirst && i + 8 <= inLast) ? sampler.template at<false>() : sampler.template at<true>();
        put8<kTint, kGray, Sampler::kUniform>(d + i, s, mul, sh);
        sampler.advance();
    }
    if (i < n) put8<kTint, kGray, Sampler::kUniform, true>(d + i, sampler.template at<true>(), mul, sh, n - i);
}

// As bilinearRow for a Source with fast4 set.
template <bool kTint, bool kGray>
VE_AVX2 void bilinearRow8(uint32_t* d, int n, int64_t u, int64_t v, const Steps& st, const Source& src,
                          const Shade& sh) {
    const int64_t du = st.du, dv = st.dv;
    Bilinear4 rows(src);
    const int64_t cu = u - 32768, cv = v - 32768;
    int inFirst = 0, inLast = n;
    narrowTo(cu, du, rows.uLo(), rows.uHi(), inFirst, inLast);
    if (dv == 0) {
        rows.setRow(cv);
        const Bilinear8 taps(rows, src);
        const bool window = src.window && du >= -65536 && du <= 65536;
        if (window && !rows.oneRow()) {
            runRow8<kTint, kGray>(d, n, inFirst, inLast,
                                  WindowSampler8<false>{taps, lanes8Of(cu, du), step8Of(du), du >= 0}, sh);
        } else if (!rows.oneRow()) {
            runRow8<kTint, kGray>(d, n, inFirst, inLast, RowSampler8<false>{taps, lanes8Of(cu, du), step8Of(du)}, sh);
        } else if ((du & 0xFFFF) == 0 && inFirst < inLast && ((cu + inFirst * du) & 0xFF00) == 0) {
            const ptrdiff_t step = ptrdiff_t(du >> 16);
            const ptrdiff_t x = ptrdiff_t((cu + inFirst * du) >> 16) - ptrdiff_t(inFirst) * step;
            const int k = int(step);  // |step| < 16384 with fast4
            const __m256i index = _mm256_setr_epi32(0, k, 2 * k, 3 * k, 4 * k, 5 * k, 6 * k, 7 * k);
            runRow8<kTint, kGray>(d, n, inFirst, inLast,
                                  NearestSampler8{taps, lanes8Of(cu, du), step8Of(du), index, x, step}, sh);
        } else if (window) {
            runRow8<kTint, kGray>(d, n, inFirst, inLast,
                                  WindowSampler8<true>{taps, lanes8Of(cu, du), step8Of(du), du >= 0}, sh);
        } else {
            runRow8<kTint, kGray>(d, n, inFirst, inLast, RowSampler8<true>{taps, lanes8Of(cu, du), step8Of(du)}, sh);
        }
    } else {
        narrowTo(cv, dv, rows.vLo(), rows.vHi(), inFirst, inLast);
        const Bilinear8 taps(rows, src);
        runRow8<kTint, kGray>(
            d, n, inFirst, inLast,
            FreeSampler8{taps, lanes8Of(cu, du), lanes8Of(cv, dv), step8Of(du), step8Of(dv)}, sh);
    }
}
#endif  // 256-bit rows

// floor and ceil of values a row can take (cut to +-2^30 first, which also keeps the
// conversion defined); without SSE4.1 the library calls cost more than this.
VE_INLINE double cutToInt(double x) {
    constexpr double kLimit = 1073741824.0;
    if (!(x >= -kLimit)) return -kLimit;  // NaN too
    return x > kLimit ? kLimit : x;
}
VE_INLINE int floorOf(double x) {
    x = cutToInt(x);
    const int i = int(x);
    return i - (x < double(i));
}
VE_INLINE int ceilOf(double x) {
    x = cutToInt(x);
    const int i = int(x);
    return i + (x > double(i));
}

// x * 65536 rounded to the nearest whole number, halves away from zero.
VE_INLINE int64_t fixed16(double x) {
    const double f = x * 65536.0;
    return f < 0 ? -int64_t(0.5 - f) : int64_t(f + 0.5);
}

// The integer pixel range [first, last) of one row where lo <= c + k * (x + 0.5) < hi.
VE_INLINE void spanOf(double c, double k, double lo, double hi, int& first, int& last) {
    if (std::fabs(k) < 1e-12) {
        if (!(c >= lo && c < hi)) last = first;  // row entirely outside
        return;
    }
    int f, l;  // x + 0.5 must lie in [a, b) (k > 0) or (b', a'] (k < 0)
    if (k > 0) {
        f = ceilOf((lo - c) / k - 0.5);
        l = ceilOf((hi - c) / k - 0.5);
    } else {
        f = floorOf((hi - c) / k - 0.5) + 1;  // strict bound
        l = floorOf((lo - c) / k - 0.5) + 1;  // inclusive bound
    }
    first = std::max(first, f);
    last = std::min(last, l);
}

bool nearInteger(double v, int& out) {
    const double r = std::round(v);
    if (std::fabs(v - r) > 1e-4) return false;
    out = int(r);
    return true;
}

struct Target {
    uint32_t* pixels = nullptr;
    int stride = 0;                   // pixels a row
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;  // clip, half-open, inside the frame
    bool wide = false;                // the 256-bit row loops (the processor has AVX2)
};

template <bool kTint, bool kGray, bool kWide>
VE_INLINE void rasterQuad(const Target& t, const Source& src, const double px[4][2], const double uv[4][2],
                const Shade& sh) {
    // Frame point = P0 + a * (P1 - P0) + b * (P3 - P0); texel point likewise from U0, U1, U3.
    const double ex = px[1][0] - px[0][0], ey = px[1][1] - px[0][1];
    const double fx = px[3][0] - px[0][0], fy = px[3][1] - px[0][1];
    const double det = ex * fy - ey * fx;
    if (std::fabs(det) < 1e-9) return;
    const double daX = fy / det, daY = -fx / det, dbX = -ey / det, dbY = ex / det;
    const double a0 = -(px[0][0] * daX + px[0][1] * daY);
    const double b0 = -(px[0][0] * dbX + px[0][1] * dbY);
    const double gu = uv[1][0] - uv[0][0], gv = uv[1][1] - uv[0][1];
    const double hu = uv[3][0] - uv[0][0], hv = uv[3][1] - uv[0][1];
    // u(X, Y) = uc + ux * X + uy * Y, X and Y in frame pixels.
    const double ux = gu * daX + hu * dbX, uy = gu * daY + hu * dbY;
    const double vx = gv * daX + hv * dbX, vy = gv * daY + hv * dbY;
    const double uc = uv[0][0] + gu * a0 + hu * b0;
    const double vc = uv[0][1] + gv * a0 + hv * b0;

    const double uMin = std::min(std::min(uv[0][0], uv[1][0]), std::min(uv[2][0], uv[3][0]));
    const double uMax = std::max(std::max(uv[0][0], uv[1][0]), std::max(uv[2][0], uv[3][0]));
    const double vMin = std::min(std::min(uv[0][1], uv[1][1]), std::min(uv[2][1], uv[3][1]));
    const double vMax = std::max(std::max(uv[0][1], uv[1][1]), std::max(uv[2][1], uv[3][1]));
    if (!(uMax > uMin) || !(vMax > vMin) || src.u1 <= src.u0 || src.v1 <= src.v0) return;

    double yMin = px[0][1], yMax = px[0][1], xMin = px[0][0], xMax = px[0][0];
    for (int i = 1; i < 4; ++i) {
        yMin = std::min(yMin, px[i][1]);
        yMax = std::max(yMax, px[i][1]);
        xMin = std::min(xMin, px[i][0]);
        xMax = std::max(xMax, px[i][0]);
    }
    const int rowFirst = std::max(t.cy0, int(std::floor(yMin)));
    const int rowLast = std::min(t.cy1, int(std::ceil(yMax)));
    const int colFirst = std::max(t.cx0, int(std::floor(xMin)));
    const int colLast = std::min(t.cx1, int(std::ceil(xMax)));
    if (rowFirst >= rowLast || colFirst >= colLast) return;

    int iux = 0, iuy = 0, ivx = 0, ivy = 0;
    const bool whole = nearInteger(ux, iux) && nearInteger(uy, iuy) && nearInteger(vx, ivx) &&
                       nearInteger(vy, ivy) && std::abs(iux) + std::abs(ivx) == 1 &&
                       std::abs(iuy) + std::abs(ivy) == 1 && std::abs(iux) + std::abs(iuy) == 1;
    const ptrdiff_t step = ptrdiff_t(iux) + ptrdiff_t(ivx) * src.texW;
    Steps steps;
    steps.du = fixed16(ux);
    steps.dv = fixed16(vx);
#if defined(__SSE2__)
    // A small scaled or turned quad reads its texel rectangle in no order the hardware
    // prefetcher follows: ask for all of it up front.
    if (!whole && (src.u1 - src.u0) * (src.v1 - src.v0) <= 16384) {
        for (int tv = src.v0; tv < src.v1; ++tv)
            prefetchRun(src.texels + ptrdiff_t(tv) * src.texW + src.u0, src.u1 - src.u0);
    }
#endif

    for (int y = rowFirst; y < rowLast; ++y) {
        const double cy = y + 0.5;
        const double ru = uc + uy * cy, rv = vc + vy * cy;  // at X = 0
        int first = colFirst, last = colLast;
        spanOf(ru, ux, uMin, uMax, first, last);
        spanOf(rv, vx, vMin, vMax, first, last);
        if (first >= last) continue;
        uint32_t* d = t.pixels + ptrdiff_t(y) * t.stride;
        const double u = ru + ux * (first + 0.5), v = rv + vx * (first + 0.5);
        if (whole) {
            int tu = int(std::floor(u)), tv = int(std::floor(v));
            if (tu < src.u0 || tu >= src.u1 || tv < src.v0 || tv >= src.v1) {
                tu = std::clamp(tu, src.u0, src.u1 - 1);
                tv = std::clamp(tv, src.v0, src.v1 - 1);
            }
            // Keep the run inside the texel rectangle whatever the rounding did.
            int n = last - first;
            if (iux > 0) n = std::min(n, src.u1 - tu);
            if (iux < 0) n = std::min(n, tu - src.u0 + 1);
            if (ivx > 0) n = std::min(n, src.v1 - tv);
            if (ivx < 0) n = std::min(n, tv - src.v0 + 1);
            const uint32_t* s = src.texels + ptrdiff_t(tv) * src.texW + tu;
#if defined(__SSE2__)
            // Two rows ahead: the frame pixels, and the texels when a row is contiguous.
            if (y + 2 < rowLast && n > 0) {
                prefetchRun(d + 2 * ptrdiff_t(t.stride) + first, n);
                const ptrdiff_t rowStep = ptrdiff_t(iuy) + ptrdiff_t(ivy) * src.texW;
                const int tv2 = tv + 2 * ivy, tu2 = tu + 2 * iuy;
                if (tv2 >= src.v0 && tv2 < src.v1) {
                    if (step == 1 && tu2 >= src.u0 && tu2 + n <= src.u1) prefetchRun(s + 2 * rowStep, n);
                    if (step == -1 && tu2 - n + 1 >= src.u0 && tu2 < src.u1)
                        prefetchRun(s + 2 * rowStep - (n - 1), n);
                }
            }
#endif
#if defined(VE_HAVE_AVX2_ROWS)
            if (kWide) {
                stepRow8<kTint, kGray>(d + first, n, s, step, sh);
                continue;
            }
#endif
            stepRow<kTint, kGray>(d + first, n, s, step, sh);
        } else {
#if defined(__SSE2__)
            if (y + 2 < rowLast) prefetchRun(d + 2 * ptrdiff_t(t.stride) + first, last - first);
#endif
#if defined(VE_HAVE_AVX2_ROWS)
            if (kWide && src.fast4) {
                bilinearRow8<kTint, kGray>(d + first, last - first, fixed16(u), fixed16(v), steps, src, sh);
                continue;
            }
#endif
            bilinearRow<kTint, kGray>(d + first, last - first, fixed16(u), fixed16(v), steps, src, sh);
        }
    }
}

// x86-64 machines with AVX2 get a second build of the rasteriser: the same SSE2
// intrinsics in three-operand form, with fewer register copies; the loader picks one.
// The sanitizers' runtimes are not ready when the loader resolves the clones, so
// sanitized builds keep the one default build.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VE_NO_RASTER_CLONES 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VE_NO_RASTER_CLONES 1
#endif
#if defined(__x86_64__) && defined(__has_attribute) && !defined(VE_NO_RASTER_CLONES)
#if __has_attribute(target_clones)
#define VE_RASTER_CLONES __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef VE_RASTER_CLONES
#define VE_RASTER_CLONES
#endif

VE_RASTER_CLONES void rasterQuadAny(const Target& t, const Source& src, const double px[4][2], const double uv[4][2],
                                    const Shade& sh, bool tinted, bool grayscale) {
    if (t.wide) {
        if (tinted) {
            if (grayscale) rasterQuad<true, true, true>(t, src, px, uv, sh);
            else rasterQuad<true, false, true>(t, src, px, uv, sh);
        } else {
            if (grayscale) rasterQuad<false, true, true>(t, src, px, uv, sh);
            else rasterQuad<false, false, true>(t, src, px, uv, sh);
        }
        return;
    }
    if (tinted) {
        if (grayscale) rasterQuad<true, true, false>(t, src, px, uv, sh);
        else rasterQuad<true, false, false>(t, src, px, uv, sh);
    } else {
        if (grayscale) rasterQuad<false, true, false>(t, src, px, uv, sh);
        else rasterQuad<false, false, false>(t, src, px, uv, sh);
    }
}

}  // namespace


// One quad as drawTexturedQuad prepared it, kept for a banded flush.
struct QueuedQuad {
    Target target;
    Source src;
    double px[4][2];
    double tx[4][2];
    Shade sh;
    bool tinted;
    bool grayscale;
};

// ---- queued quads, drawn in bands ------------------------------------------------

struct Renderer::QuadQueue {
    std::vector<QueuedQuad> quads;
    // Workers 1..n-1 each own one band; the flushing thread draws band 0.
    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable start, done;
    uint64_t generation = 0;
    int pending = 0;
    int bands = 1;
    int height = 0;
    bool quit = false;

    void drawBand(int band) const {
        const int rows = (height + bands - 1) / bands;
        const int y0 = band * rows, y1 = std::min(height, y0 + rows);
        for (const QueuedQuad& q : quads) {
            Target t = q.target;
            t.cy0 = std::max(t.cy0, y0);
            t.cy1 = std::min(t.cy1, y1);
            if (t.cy0 >= t.cy1) continue;
            rasterQuadAny(t, q.src, q.px, q.tx, q.sh, q.tinted, q.grayscale);
        }
    }

    void work(int band) {
        uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            start.wait(lock, [&] { return quit || generation != seen; });
            if (quit) return;
            seen = generation;
            lock.unlock();
            drawBand(band);
            lock.lock();
            if (--pending == 0) done.notify_one();
        }
    }

    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            quit = true;
        }
        start.notify_all();
        for (std::thread& w : workers) w.join();
        workers.clear();
        quit = false;
    }
};

void Renderer::drawTexturedQuad(const Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4],
                                Color4B tint, bool grayscale) {
    ++_quadCount;
    if (!texture || texture->isEmpty() || !corners || !uv || tint.a == 0) return;
    const PixelRect bounds = drawableBounds();
    if (bounds.empty()) return;

    Target target;
    target.pixels = reinterpret_cast<uint32_t*>(_pixels.data());  // no flush: this quad may be queued
    target.stride = width();
    target.cx0 = bounds.x0;
    target.cy0 = bounds.y0;
    target.cx1 = bounds.x1;
    target.cy1 = bounds.y1;
    target.wide = _wideVectors;

    const AffineTransform& m = getDesignToFrame();
    double px[4][2], tx[4][2];
    double uMin = uv[0].x, uMax = uv[0].x, vMin = uv[0].y, vMax = uv[0].y;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = m.apply(corners[i]);
        px[i][0] = p.x;
        px[i][1] = p.y;
        tx[i][0] = uv[i].x;
        tx[i][1] = uv[i].y;
        uMin = std::min(uMin, double(uv[i].x));
        uMax = std::max(uMax, double(uv[i].x));
        vMin = std::min(vMin, double(uv[i].y));
        vMax = std::max(vMax, double(uv[i].y));
    }
    // Sampling never reaches outside the texel rectangle (the neighbours in a sheet).
    Source src;
    src.texels = texture->texels();
    src.texW = texture->getPixelsWide();
    src.u0 = std::clamp(int(std::floor(uMin)), 0, texture->getPixelsWide());
    src.u1 = std::clamp(int(std::ceil(uMax)), 0, texture->getPixelsWide());
    src.v0 = std::clamp(int(std::floor(vMin)), 0, texture->getPixelsHigh());
    src.v1 = std::clamp(int(std::ceil(vMax)), 0, texture->getPixelsHigh());
    constexpr int kFastLimit = 16384;
    src.fast4 = texture->getPixelsWide() <= kFastLimit && texture->getPixelsHigh() <= kFastLimit &&
                uMin > -kFastLimit && uMax < kFastLimit && vMin > -kFastLimit && vMax < kFastLimit &&
                src.u1 - src.u0 >= 2 && src.v1 - src.v0 >= 2;
    src.window = src.u1 + 7 <= src.texW;

    Shade sh;
    sh.mulA = tint.a;
    sh.mulR = div255(uint32_t(tint.r) * tint.a);
    sh.mulG = div255(uint32_t(tint.g) * tint.a);
    sh.mulB = div255(uint32_t(tint.b) * tint.a);
    const bool tinted = !(tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255);
    if (_bandThreads <= 1) {
        rasterQuadAny(target, src, px, tx, sh, tinted, grayscale);
        return;
    }
    QueuedQuad q{target, src, {}, {}, sh, tinted, grayscale};
    std::memcpy(q.px, px, sizeof px);
    std::memcpy(q.tx, tx, sizeof tx);
    _queue->quads.push_back(q);
}

Renderer::Renderer() : _queue(new QuadQueue) {
    setWideVectors(true);
    setFrameBufferSize(0, 0);
}

void Renderer::setWideVectors(bool on) {
#if defined(VE_HAVE_AVX2_ROWS)
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    on = on && hasAvx2;
#else
    on = false;
#endif
    _wideVectors = on;
}

Renderer::~Renderer() { _queue->stop(); }

void Renderer::setBandThreads(int threads) {
    threads = std::clamp(threads, 1, 16);
    if (threads == _bandThreads) return;
    flush();
    _queue->stop();
    _bandThreads = threads;
    _queue->bands = threads;
    for (int band = 1; band < threads; ++band) _queue->workers.emplace_back([q = _queue.get(), band] { q->work(band); });
}

void Renderer::flush() const {
    QuadQueue& q = *_queue;
    if (q.quads.empty()) return;
    q.height = _height;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.pending = q.bands - 1;
        ++q.generation;
    }
    q.start.notify_all();
    q.drawBand(0);
    std::unique_lock<std::mutex> lock(q.mutex);
    q.done.wait(lock, [&] { return q.pending == 0; });
    q.quads.clear();
}

void Renderer::dropQueued() { _queue->quads.clear(); }

}  // namespace ve
