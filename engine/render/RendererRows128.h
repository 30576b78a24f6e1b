#pragma once
// The textured path's scalar and 128-bit row loops: blending, shading, and nearest and
// bilinear sampling along one frame row, four pixels at a time. Internal to the
// renderer: included by RendererTextured.cpp only (through RendererRows256.h), whose
// rasteriser inlines all of it into each of its builds. Any thread (pure functions over
// the rows they are given).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace ve {

namespace {

// Everything on the per-pixel path is inlined into the rasteriser, so that each build
// of it (see rasterQuadAny) holds its own copy in its own instruction set.
#define VE_INLINE __attribute__((always_inline)) inline

constexpr uint32_t kLanes = 0x00FF00FFu;

// x / 255, rounded, on two 16-bit lanes at once (each lane at most 255 * 255).
VE_INLINE uint32_t div255Lanes(uint32_t x) { return ((x + 0x00800080u + ((x >> 8) & kLanes)) >> 8) & kLanes; }

VE_INLINE uint32_t div255(uint32_t x) { return (x + 128u + ((x + 128u) >> 8)) >> 8; }

// Premultiplied src over a straight-alpha dst that is not fully opaque.
uint32_t overTranslucent(uint32_t dst, uint32_t src)
{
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
VE_INLINE uint32_t over(uint32_t dst, uint32_t src)
{
    if ((dst >> 24) != 255u) return overTranslucent(dst, src);
    const uint32_t ia = 255u - (src >> 24);
    const uint32_t rb = div255Lanes((dst & kLanes) * ia);
    const uint32_t ag = div255Lanes(((dst >> 8) & kLanes) * ia);
    return src + (rb | (ag << 8));
}

// a + (b - a) * f / 256 on all four channels, f in 0..256.
VE_INLINE uint32_t lerp(uint32_t a, uint32_t b, uint32_t f)
{
    const uint32_t g = 256u - f;
    const uint32_t rb = (((a & kLanes) * g + (b & kLanes) * f) >> 8) & kLanes;
    const uint32_t ag = ((((a >> 8) & kLanes) * g + ((b >> 8) & kLanes) * f) >> 8) & kLanes;
    return rb | (ag << 8);
}

struct Shade {
    uint32_t mulR = 255, mulG = 255, mulB = 255, mulA = 255;  // tint times opacity
};

template <bool kTint, bool kGray>
VE_INLINE uint32_t shade(uint32_t s, const Shade& sh)
{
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
VE_INLINE void put(uint32_t& d, uint32_t s, const Shade& sh)
{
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
VE_INLINE __m128i div255x8(__m128i x)
{
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

VE_INLINE __m128i shade4(__m128i s, __m128i mul)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mul));
    const __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mul));
    return _mm_packus_epi16(lo, hi);
}

// Premultiplied src over four opaque dst pixels.
VE_INLINE __m128i over4(__m128i d, __m128i s)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i ia = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(s, 24));
    ia = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));
    const __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(ia, ia)));
    const __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(ia, ia)));
    return _mm_add_epi8(s, _mm_packus_epi16(lo, hi));
}

// Four pixels' luminance (as in shade), alpha kept.
VE_INLINE __m128i gray4(__m128i s)
{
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
VE_INLINE void put4(uint32_t* d, __m128i s, __m128i mul, const Shade& sh)
{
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
VE_INLINE void prefetchRun(const uint32_t* p, int n)
{
    for (int k = 0; k < n; k += 16) _mm_prefetch(reinterpret_cast<const char*>(p + k), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(p + n - 1), _MM_HINT_T0);
}

VE_INLINE __m128i mulOf(const Shade& sh)
{
    return _mm_setr_epi16(short(sh.mulR), short(sh.mulG), short(sh.mulB), short(sh.mulA), short(sh.mulR),
                          short(sh.mulG), short(sh.mulB), short(sh.mulA));
}
#endif

// Nearest sampling at whole-texel steps (1:1 quads in any quarter-turn orientation).
template <bool kTint, bool kGray>
VE_INLINE void stepRow(uint32_t* d, int n, const uint32_t* s, ptrdiff_t step, const Shade& sh)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i mul = mulOf(sh);
    if (step == 1) {
        for (; i + 4 <= n; i += 4)
            put4<kTint, kGray>(d + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), mul, sh);
    } else {
        for (; i + 4 <= n; i += 4) {
            const uint32_t* p = s + ptrdiff_t(i) * step;
            put4<kTint, kGray>(d + i, _mm_setr_epi32(int(p[0]), int(p[step]), int(p[2 * step]), int(p[3 * step])), mul,
                               sh);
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
VE_INLINE uint32_t sampleBilinear(int64_t u, int64_t v, const Source& src)
{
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
    const __m128i a =
        _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(r0[x0])), _mm_cvtsi32_si128(int(r0[x1]))), zero);
    const __m128i b =
        _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(r1[x0])), _mm_cvtsi32_si128(int(r1[x1]))), zero);
    const __m128i col = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, _mm_set1_epi16(short(256 - fy))),
                                                     _mm_mullo_epi16(b, _mm_set1_epi16(short(fy)))),
                                       8);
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

// floor(a / b) for b > 0, given inv = 1 / b: the quotient from a multiplication, made
// exact by at most a step or two (a division costs more than the whole correction).
VE_INLINE int64_t floorDiv(int64_t a, int64_t b, double inv)
{
    int64_t q = int64_t(double(a) * inv);
    while (q * b > a) --q;
    while ((q + 1) * b <= a) ++q;
    return q;
}

// 1 / |step| for narrowTo (0 for a step of 0).
inline double inverseOf(int64_t step) { return step == 0 ? 0.0 : 1.0 / double(step < 0 ? -step : step); }

// Narrows [first, last) to the pixels i whose position c + i * step lies in [lo, hi);
// inv is inverseOf(step).
VE_INLINE void narrowTo(int64_t c, int64_t step, double inv, int64_t lo, int64_t hi, int& first, int& last)
{
    int64_t f, l;
    if (step == 0) {
        if (c >= lo && c < hi) return;
        f = 0, l = 0;
    } else if (step > 0) {
        f = floorDiv(lo - c + step - 1, step, inv);
        l = floorDiv(hi - c - 1, step, inv) + 1;
    } else {
        f = floorDiv(c - hi, -step, inv) + 1;
        l = floorDiv(c - lo, -step, inv) + 1;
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
          _vLo(src.v0 * 65536), _vHi((src.v1 - 1) * 65536)
    {
    }

    int64_t uLo() const { return _uLo; }
    int64_t uHi() const { return _uHi; }
    int64_t vLo() const { return _vLo; }
    int64_t vHi() const { return _vHi; }

    // Any four positions.
    template <bool kClamp>
    __attribute__((always_inline)) __m128i sample(__m128i uu, __m128i vv) const
    {
        __m128i x0, fx, y0, fy;
        split<kClamp>(uu, _uLo, _uHi, x0, fx);
        split<kClamp>(vv, _vLo, _vHi, y0, fy);
        const __m128i k256 = _mm_set1_epi16(256);
        const __m128i wy1 = _mm_or_si128(fy, _mm_slli_epi32(fy, 16)), wy0 = _mm_sub_epi16(k256, wy1);
        const __m128i off = _mm_madd_epi16(_mm_or_si128(x0, _mm_slli_epi32(y0, 16)),
                                           _mm_set1_epi32(int32_t(uint32_t(_stride) << 16 | 1u)));
        const uint32_t* t = _texels;
        const ptrdiff_t st = _stride;
        return combine(
            horizontalWeights(fx), [&](int k, __m128i wx) __attribute__((always_inline)) {
                const uint32_t* p = t + lane(off, k);
                return _mm_mullo_epi16(vertical(p, p + st, lane16(wy0, k), lane16(wy1, k)), wx);
            });
    }

    // Positions along one texel row pair, fixed by setRow (quads drawn unturned).
    void setRow(int64_t vv)
    {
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
    __attribute__((always_inline)) __m128i sampleRow(__m128i uu) const
    {
        __m128i x0, fx;
        split<kClamp>(uu, _uLo, _uHi, x0, fx);
        const uint32_t* r0 = _row0;
        const uint32_t* r1 = _row1;
        const __m128i zero = _mm_setzero_si128();
        return combine(
            horizontalWeights(fx), [&](int k, __m128i wx) __attribute__((always_inline)) {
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
                                                     __m128i& weight)
    {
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

    VE_INLINE static int32_t lane(__m128i v, int k)
    {
        switch (k) {
        case 0: return _mm_cvtsi128_si32(v);
        case 1: return _mm_cvtsi128_si32(_mm_shuffle_epi32(v, 0x55));
        case 2: return _mm_cvtsi128_si32(_mm_shuffle_epi32(v, 0xAA));
        default: return _mm_cvtsi128_si32(_mm_shuffle_epi32(v, 0xFF));
        }
    }

    // Lane k (holding a weight twice) across all eight 16-bit lanes.
    VE_INLINE static __m128i lane16(__m128i w, int k)
    {
        switch (k) {
        case 0: return _mm_shuffle_epi32(w, 0x00);
        case 1: return _mm_shuffle_epi32(w, 0x55);
        case 2: return _mm_shuffle_epi32(w, 0xAA);
        default: return _mm_shuffle_epi32(w, 0xFF);
        }
    }

    // Per pixel: four lanes of 256 - w, then four of w (left and right tap).
    struct Weights {
        __m128i lo, hi;
    };
    VE_INLINE static Weights horizontalWeights(__m128i fx)
    {
        const __m128i wx1 = _mm_or_si128(fx, _mm_slli_epi32(fx, 16));
        const __m128i wx0 = _mm_sub_epi16(_mm_set1_epi16(256), wx1);
        return {_mm_unpacklo_epi32(wx0, wx1), _mm_unpackhi_epi32(wx0, wx1)};
    }

    // Both rows' tap pairs mixed vertically: left tap's channels low, right tap's high.
    __attribute__((always_inline)) static __m128i vertical(const uint32_t* top, const uint32_t* bottom, __m128i wy0,
                                                           __m128i wy1)
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero);
        const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), zero);
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, wy0), _mm_mullo_epi16(b, wy1)), 8);
    }

    // tap(k, wx) gives pixel k's left and right columns, weighted: add them and pack.
    template <class Tap>
    __attribute__((always_inline)) static __m128i combine(const Weights& w, Tap tap)
    {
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
VE_INLINE __m128i lanesOf(int64_t c, int64_t step)
{
    return _mm_setr_epi32(int32_t(uint32_t(c)), int32_t(uint32_t(c + step)), int32_t(uint32_t(c + 2 * step)),
                          int32_t(uint32_t(c + 3 * step)));
}

VE_INLINE __m128i stepOf(int64_t step) { return _mm_set1_epi32(int32_t(uint32_t(4 * step))); }

// Runs a sampler along a row, four pixels at a time: unclamped for the groups inside
// [inFirst, inLast), clamped elsewhere; the last one to three pixels blend through a
// small buffer so that every pixel of the row takes the same arithmetic.
template <bool kTint, bool kGray, class Sampler>
VE_INLINE void runRow(uint32_t* d, int n, int inFirst, int inLast, Sampler sampler, const Shade& sh)
{
    const __m128i mul = mulOf(sh);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s =
            (i >= inFirst && i + 4 <= inLast) ? sampler.template at<false>() : sampler.template at<true>();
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
    __attribute__((always_inline)) __m128i at() const
    {
        return taps.sample<kClamp>(uu, vv);
    }
    void advance()
    {
        uu = _mm_add_epi32(uu, du4);
        vv = _mm_add_epi32(vv, dv4);
    }
};

template <bool kOneRow>
struct RowSampler {  // v fixed for the row
    const Bilinear4& taps;
    __m128i uu, du4;
    template <bool kClamp>
    __attribute__((always_inline)) __m128i at() const
    {
        return taps.sampleRow<kClamp, kOneRow>(uu);
    }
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
    __attribute__((always_inline)) __m128i at() const
    {
        if (kClamp) return taps.sampleRow<true, true>(uu);
        const uint32_t* p = taps.row0() + x;
        if (step == 1) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        return _mm_setr_epi32(int(p[0]), int(p[step]), int(p[2 * step]), int(p[3 * step]));
    }
    void advance()
    {
        uu = _mm_add_epi32(uu, du4);
        x += 4 * step;
    }
};
#endif

// The steps along a quad's rows: 16.16 texel units a pixel.
struct Steps {
    int64_t du = 0, dv = 0;
    double invDu = 0, invDv = 0;  // inverseOf(du), inverseOf(dv)
};

template <bool kTint, bool kGray>
VE_INLINE void bilinearRow(uint32_t* d, int n, int64_t u, int64_t v, const Steps& st, const Source& src,
                           const Shade& sh)
{
    const int64_t du = st.du, dv = st.dv;
#if defined(__SSE2__)
    if (src.fast4) {
        Bilinear4 taps(src);
        const int64_t cu = u - 32768, cv = v - 32768;
        // The pixels that need no clamping: strictly before the last texel column and row.
        int inFirst = 0, inLast = n;
        narrowTo(cu, du, st.invDu, taps.uLo(), taps.uHi(), inFirst, inLast);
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
            narrowTo(cv, dv, st.invDv, taps.vLo(), taps.vHi(), inFirst, inLast);
            runRow<kTint, kGray>(d, n, inFirst, inLast,
                                 FreeSampler{taps, lanesOf(cu, du), lanesOf(cv, dv), stepOf(du), stepOf(dv)}, sh);
        }
        return;
    }
#endif
    for (int i = 0; i < n; ++i, u += du, v += dv) put<kTint, kGray>(d[i], sampleBilinear(u, v, src), sh);
}

}  // namespace

}  // namespace ve
