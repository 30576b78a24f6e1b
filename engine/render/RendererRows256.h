#pragma once
// The textured path's 256-bit row loops (eight pixels at a time). Internal to the
// renderer: included by RendererTextured.cpp only. Any thread.

#include "engine/render/RendererRows128.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace ve {

namespace {

// ---- 256-bit build of the row loops ------------------------------------------------
// Eight pixels at a time with the same arithmetic as the four-pixel code of
// RendererRows128.h, so both give the same bytes. Only the row loops carry the AVX2
// target: the rasteriser calls them once a row when the processor has AVX2 (see
// Renderer::setWideVectors).
#if defined(__x86_64__) && defined(__GNUC__)
#define VE_HAVE_AVX2_ROWS 1
#define VE_AVX2 __attribute__((target("avx2")))

VE_AVX2 VE_INLINE __m256i div255x16(__m256i x)
{
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

VE_AVX2 VE_INLINE __m256i shade8(__m256i s, __m256i mul)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), mul));
    const __m256i hi = div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), mul));
    return _mm256_packus_epi16(lo, hi);
}

// Premultiplied src over eight opaque dst pixels.
VE_AVX2 VE_INLINE __m256i over8(__m256i d, __m256i s)
{
    const __m256i zero = _mm256_setzero_si256();
    __m256i ia = _mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_srli_epi32(s, 24));
    ia = _mm256_or_si256(ia, _mm256_slli_epi32(ia, 16));
    const __m256i lo = div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi32(ia, ia)));
    const __m256i hi = div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi32(ia, ia)));
    return _mm256_add_epi8(s, _mm256_packus_epi16(lo, hi));
}

VE_AVX2 VE_INLINE __m256i gray8(__m256i s)
{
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

VE_AVX2 VE_INLINE __m256i mul8Of(const Shade& sh)
{
    return _mm256_setr_epi16(short(sh.mulR), short(sh.mulG), short(sh.mulB), short(sh.mulA), short(sh.mulR),
                             short(sh.mulG), short(sh.mulB), short(sh.mulA), short(sh.mulR), short(sh.mulG),
                             short(sh.mulB), short(sh.mulA), short(sh.mulR), short(sh.mulG), short(sh.mulB),
                             short(sh.mulA));
}

// The lanes below `count`, as a mask of whole pixels.
VE_AVX2 VE_INLINE __m256i firstLanes(int count)
{
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Blends eight shaded source pixels into d[0..7], or only the first `count` when kPart.
// With kUniform a group all clear is skipped and one all opaque stored as it is; without,
// every group is blended (the same bytes), which pays where groups change kind too often
// for the branches to be foreseen (turned quads). The rare see-through frame pixel goes
// one by one.
template <bool kTint, bool kGray, bool kUniform = true, bool kPart = false>
VE_AVX2 VE_INLINE void put8(uint32_t* d, __m256i s, __m256i mul, const Shade& sh, int count = 8)
{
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
    if (kPart)
        _mm256_maskstore_epi32(reinterpret_cast<int*>(d), lanes, out);
    else
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), out);
}

// Nearest sampling at whole-texel steps, eight pixels at a time.
template <bool kTint, bool kGray>
VE_AVX2 void stepRow8(uint32_t* d, int n, const uint32_t* s, ptrdiff_t step, const Shade& sh)
{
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
            put8<kTint, kGray>(d + i,
                               _mm256_i32gather_epi32(reinterpret_cast<const int*>(s + ptrdiff_t(i) * step), index, 4),
                               mul, sh);
    }
    for (; i < n; i += 8) {  // the rest (a part group, or steps too long for the gather)
        alignas(32) uint32_t tmp[8] = {};
        const int count = std::min(8, n - i);
        for (int k = 0; k < count; ++k) tmp[k] = s[ptrdiff_t(i + k) * step];
        put8<kTint, kGray, true, true>(d + i, _mm256_load_si256(reinterpret_cast<const __m256i*>(tmp)), mul, sh, count);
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
          _wy0(_mm256_set1_epi16(short(taps.rowWeight0()))), _wy1(_mm256_set1_epi16(short(taps.rowWeight1())))
    {
    }

    template <bool kClamp>
    VE_AVX2 VE_INLINE __m256i sample(__m256i uu, __m256i vv) const
    {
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
    VE_AVX2 VE_INLINE __m256i sampleRow(__m256i uu) const
    {
        __m256i x0, fx;
        split<kClamp>(uu, _uLo, _uHi, x0, fx);
        return mix(x0, _row0, _row1, wx(fx), _wy0, _wy1, !kOneRow);
    }

    // As sampleRow, for steps of at most one texel a pixel (enlarged, or drawn 1:1 with
    // a fraction): the eight pixels' taps lie in nine neighbouring texels, so two loads a
    // row and a permute pick them, in the pixels' own order. `up`: the step is not negative.
    template <bool kClamp, bool kOneRow>
    VE_AVX2 VE_INLINE __m256i sampleWindow(__m256i uu, bool up) const
    {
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
    VE_AVX2 VE_INLINE static void spreadWindow(const uint32_t* p, __m256i at, __m256i v[4])
    {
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
    VE_AVX2 VE_INLINE static void split(__m256i pos, int32_t lo, int32_t hi, __m256i& index, __m256i& weight)
    {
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
    VE_AVX2 VE_INLINE static __m256i wx(__m256i fx)
    {
        return halves(_mm256_or_si256(_mm256_sub_epi32(_mm256_set1_epi32(256), fx), _mm256_slli_epi32(fx, 16)));
    }

    // One pixel of each half: its tap pairs spread, mixed down the rows, then across.
    template <int kLane>
    VE_AVX2 VE_INLINE static __m256i tap(__m256i top, __m256i bottom, __m256i wx, __m256i wy0, __m256i wy1,
                                         bool twoRows)
    {
        // Second pixel of each 128-bit half's pair when kLane is odd.
        const __m256i spread = (kLane & 1)
                                   ? _mm256_setr_epi8(8, -1, 12, -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1, 8,
                                                      -1, 12, -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1)
                                   : _mm256_setr_epi8(0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1, 0, -1, 4,
                                                      -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1);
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
    VE_AVX2 VE_INLINE static __m256i pairs(const uint32_t* row, const int32_t* o)
    {
        const auto pair = [](const uint32_t* lo, const uint32_t* hi) __attribute__((always_inline))
        {
            const __m128 v = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lo)));
            return _mm_castps_si128(_mm_loadh_pi(v, reinterpret_cast<const __m64*>(hi)));
        };
        return _mm256_inserti128_si256(_mm256_castsi128_si256(pair(row + o[0], row + o[1])),
                                       pair(row + o[2], row + o[3]), 1);
    }

    // The eight samples at texel offsets `off` (the top-left tap) from row0 and row1.
    VE_AVX2 VE_INLINE static __m256i mix(__m256i off, const uint32_t* row0, const uint32_t* row1, __m256i wx,
                                         __m256i wy0, __m256i wy1, bool twoRows)
    {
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
VE_AVX2 VE_INLINE __m256i lanes8Of(int64_t c, int64_t step)
{
    return _mm256_add_epi32(
        _mm256_set1_epi32(int32_t(uint32_t(c))),
        _mm256_mullo_epi32(_mm256_set1_epi32(int32_t(uint32_t(step))), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
}

VE_AVX2 VE_INLINE __m256i step8Of(int64_t step) { return _mm256_set1_epi32(int32_t(uint32_t(8 * step))); }

struct FreeSampler8 {
    static constexpr bool kUniform = false;
    const Bilinear8& taps;
    __m256i uu, vv, du8, dv8;
    template <bool kClamp>
    VE_AVX2 VE_INLINE __m256i at() const
    {
        return taps.sample<kClamp>(uu, vv);
    }
    VE_AVX2 VE_INLINE void advance()
    {
        uu = _mm256_add_epi32(uu, du8);
        vv = _mm256_add_epi32(vv, dv8);
    }
};

template <bool kOneRow>
struct RowSampler8 {
    static constexpr bool kUniform = false;
    const Bilinear8& taps;
    __m256i uu, du8;
    template <bool kClamp>
    VE_AVX2 VE_INLINE __m256i at() const
    {
        return taps.sampleRow<kClamp, kOneRow>(uu);
    }
    VE_AVX2 VE_INLINE void advance() { uu = _mm256_add_epi32(uu, du8); }
};

template <bool kOneRow>
struct WindowSampler8 {  // RowSampler8 for steps of at most a texel
    static constexpr bool kUniform = false;
    const Bilinear8& taps;
    __m256i uu, du8;
    bool up;
    template <bool kClamp>
    VE_AVX2 VE_INLINE __m256i at() const
    {
        return taps.sampleWindow<kClamp, kOneRow>(uu, up);
    }
    VE_AVX2 VE_INLINE void advance() { uu = _mm256_add_epi32(uu, du8); }
};

// Unturned rows: the two texel rows are blended down once per texel into `pairs`, each
// texel x kept beside its right neighbour as 16-bit channels (L.r R.r L.g R.g L.b R.b
// L.a R.a), so a pixel is one 128-bit load and one multiply-add across. The vertical
// blend is the one tap does per pixel, so the bytes are the same.
class PairRow8 {
public:
    static constexpr int kMaxPairs = 512;

    // Fills pairs [first, last] (texels first..last + 1) of the row pair in `taps`.
    VE_AVX2 PairRow8(int16_t* pairs, const uint32_t* row0, const uint32_t* row1, __m256i wy0, __m256i wy1, bool twoRows,
                     int first, int last)
        : _base(pairs - ptrdiff_t(first) * 8)
    {
        int x = first;
        for (; x + 4 <= last + 1; x += 4) {  // four pairs from texels x..x+4
            const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + x));
            const __m128i t1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + x + 1));
            __m256i a = _mm256_cvtepu8_epi16(_mm_unpacklo_epi8(t, t1));
            __m256i b = _mm256_cvtepu8_epi16(_mm_unpackhi_epi8(t, t1));
            if (twoRows) {
                const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + x));
                const __m128i u1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + x + 1));
                const __m256i c = _mm256_cvtepu8_epi16(_mm_unpacklo_epi8(u, u1));
                const __m256i e = _mm256_cvtepu8_epi16(_mm_unpackhi_epi8(u, u1));
                a = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, wy0), _mm256_mullo_epi16(c, wy1)), 8);
                b = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(b, wy0), _mm256_mullo_epi16(e, wy1)), 8);
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(_base + ptrdiff_t(x) * 8), a);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(_base + ptrdiff_t(x) * 8 + 16), b);
        }
        for (; x <= last; ++x) {  // one pair at a time, reading no texel past last + 1
            const __m128i t = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(row0[x])), _mm_cvtsi32_si128(int(row0[x + 1])));
            __m128i a = _mm_cvtepu8_epi16(t);
            if (twoRows) {
                const __m128i u =
                    _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(row1[x])), _mm_cvtsi32_si128(int(row1[x + 1])));
                a = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, _mm256_castsi256_si128(wy0)),
                                                 _mm_mullo_epi16(_mm_cvtepu8_epi16(u), _mm256_castsi256_si128(wy1))),
                                   8);
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(_base + ptrdiff_t(x) * 8), a);
        }
    }

    // Eight pixels with left taps at x0 and right weights fx, in the pixels' order.
    VE_AVX2 VE_INLINE __m256i mix(__m256i x0, __m256i fx) const
    {
        alignas(32) int32_t o[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(o), x0);
        const __m256i w = _mm256_or_si256(_mm256_sub_epi32(_mm256_set1_epi32(256), fx), _mm256_slli_epi32(fx, 16));
        const __m256i p04 = _mm256_srli_epi32(_mm256_madd_epi16(two(o[0], o[4]), _mm256_shuffle_epi32(w, 0x00)), 8);
        const __m256i p15 = _mm256_srli_epi32(_mm256_madd_epi16(two(o[1], o[5]), _mm256_shuffle_epi32(w, 0x55)), 8);
        const __m256i p26 = _mm256_srli_epi32(_mm256_madd_epi16(two(o[2], o[6]), _mm256_shuffle_epi32(w, 0xAA)), 8);
        const __m256i p37 = _mm256_srli_epi32(_mm256_madd_epi16(two(o[3], o[7]), _mm256_shuffle_epi32(w, 0xFF)), 8);
        return _mm256_packus_epi16(_mm256_packs_epi32(p04, p15), _mm256_packs_epi32(p26, p37));
    }

private:
    // Pairs lo and hi in the low and high halves.
    VE_AVX2 VE_INLINE __m256i two(int32_t lo, int32_t hi) const
    {
        return _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(_base + ptrdiff_t(lo) * 8))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(_base + ptrdiff_t(hi) * 8)), 1);
    }

    int16_t* _base;
};

struct PairRowSampler8 {
    static constexpr bool kUniform = false;
    const PairRow8& row;
    int32_t uLo, uHi;
    __m256i uu, du8;
    template <bool kClamp>
    VE_AVX2 VE_INLINE __m256i at() const
    {
        __m256i pos = uu, x0;
        if (kClamp) {
            const __m256i h = _mm256_set1_epi32(uHi);
            pos = _mm256_min_epi32(_mm256_max_epi32(pos, _mm256_set1_epi32(uLo)), h);
            x0 = _mm256_add_epi32(_mm256_srai_epi32(pos, 16), _mm256_cmpeq_epi32(pos, h));
            return row.mix(x0, _mm256_srli_epi32(_mm256_sub_epi32(pos, _mm256_slli_epi32(x0, 16)), 8));
        }
        x0 = _mm256_srai_epi32(pos, 16);
        return row.mix(x0, _mm256_and_si256(_mm256_srli_epi32(pos, 8), _mm256_set1_epi32(255)));
    }
    VE_AVX2 VE_INLINE void advance() { uu = _mm256_add_epi32(uu, du8); }
};

// The left tap of the clamped 32-bit lane position `pos`, as split<true> finds it.
VE_INLINE int32_t clampedTap(int32_t pos, int32_t lo, int32_t hi)
{
    pos = std::min(std::max(pos, lo), hi);
    return (pos >> 16) - (pos == hi ? 1 : 0);
}

struct NearestSampler8 {
    static constexpr bool kUniform = true;
    const Bilinear8& taps;
    __m256i uu, du8, index;  // index: the eight pixels' texel offsets from the first
    ptrdiff_t x, step;
    template <bool kClamp>
    VE_AVX2 VE_INLINE __m256i at() const
    {
        if (kClamp) return taps.sampleRow<true, true>(uu);
        const uint32_t* p = taps.row0() + x;
        if (step == 1) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        return _mm256_i32gather_epi32(reinterpret_cast<const int*>(p), index, 4);
    }
    VE_AVX2 VE_INLINE void advance()
    {
        uu = _mm256_add_epi32(uu, du8);
        x += 8 * step;
    }
};

// As runRow, eight pixels at a time; the last one to seven take masked loads and stores.
template <bool kTint, bool kGray, class Sampler>
VE_AVX2 VE_INLINE void runRow8(uint32_t* d, int n, int inFirst, int inLast, Sampler sampler, const Shade& sh)
{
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
VE_AVX2 void bilinearRow8(uint32_t* d, int n, int64_t u, int64_t v, const Steps& st, const Source& src, const Shade& sh)
{
    const int64_t du = st.du, dv = st.dv;
    Bilinear4 rows(src);
    const int64_t cu = u - 32768, cv = v - 32768;
    int inFirst = 0, inLast = n;
    narrowTo(cu, du, st.invDu, rows.uLo(), rows.uHi(), inFirst, inLast);
    if (dv == 0) {
        rows.setRow(cv);
        const Bilinear8 taps(rows, src);
        const bool nearest =
            rows.oneRow() && (du & 0xFFFF) == 0 && inFirst < inLast && ((cu + inFirst * du) & 0xFF00) == 0;
        if (!nearest && n > 0) {
            // Every lane computed, the last group's spare ones too, lies between the first and
            // the last lane's clamped taps.
            const int32_t lo = int32_t(rows.uLo()), hi = int32_t(rows.uHi());
            const int lanes = (n + 7) & ~7;
            const int32_t a = clampedTap(int32_t(uint32_t(cu)), lo, hi);
            const int32_t b = clampedTap(int32_t(uint32_t(cu) + uint32_t(du) * uint32_t(lanes - 1)), lo, hi);
            const int first = std::min(a, b), last = std::max(a, b);
            if (last - first < PairRow8::kMaxPairs) {
                alignas(32) int16_t buffer[PairRow8::kMaxPairs * 8];
                const PairRow8 pairs(buffer, rows.row0(), rows.row1(), _mm256_set1_epi16(short(rows.rowWeight0())),
                                     _mm256_set1_epi16(short(rows.rowWeight1())), !rows.oneRow(), first, last);
                runRow8<kTint, kGray>(d, n, inFirst, inLast,
                                      PairRowSampler8{pairs, lo, hi, lanes8Of(cu, du), step8Of(du)}, sh);
                return;
            }
        }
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
        narrowTo(cv, dv, st.invDv, rows.vLo(), rows.vHi(), inFirst, inLast);
        const Bilinear8 taps(rows, src);
        runRow8<kTint, kGray>(d, n, inFirst, inLast,
                              FreeSampler8{taps, lanes8Of(cu, du), lanes8Of(cv, dv), step8Of(du), step8Of(dv)}, sh);
    }
}
#endif  // 256-bit rows

}  // namespace

}  // namespace ve
