#include "framework/image/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Resampler {
namespace {

constexpr double kFilterWidth = 0.5;
constexpr double kPi = 3.14159265358979323846;

// The weights are non-negative and sum to 256, so every sum of weight x byte stays
// below 65536 (at most 256 x 255 + 128): 16-bit lanes compute it exactly, and the
// output is byte for byte what 32-bit sums give.

// One pass as it runs: the table's taps with the zero weights at each end dropped.
struct Pass {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> offset;
    std::vector<int16_t> weights;
    bool repeat = true;  // every position takes one source position whole (a pixel repeat)
#if defined(__SSE2__)
    // For the horizontal pass: each position's taps two at a time as eight 16-bit
    // lanes (four of the first weight, four of the second; a lone last tap pairs
    // with 0), made once for all rows. pairOffset[u] indexes pairs.
    struct alignas(16) Lanes {
        int16_t lane[8];
    };
    std::vector<Lanes> pairs;
    std::vector<int> pairOffset;
    // The same taps padded with zero weights to `padPairs` pairs at every position
    // (0 when the line is too short or a position has too many taps), so that two
    // positions run at once without a branch on their tap counts. A window that
    // would pass the line's end starts earlier, its extra taps weighing 0: zero
    // weights add nothing, so the sums are those of the unpadded taps.
    int padPairs = 0;
    std::vector<int> padFirst;
    std::vector<Lanes> padded;  // padPairs pairs per position, back to back
#endif
};

#if defined(__SSE2__)
// Positions with at most this many pairs of taps take the padded path.
constexpr int kMaxPadPairs = 4;
#endif

Pass PlanPass(const Contributions& table)
{
    Pass pass;
    const size_t n = table.first.size();
    pass.first.resize(n);
    pass.count.resize(n);
    pass.offset.resize(n);
    pass.weights.reserve(table.weights.size());
    for (size_t u = 0; u < n; ++u) {
        const int32_t* w = table.weights.data() + table.offset[u];
        int lo = 0, hi = table.count[u];
        while (lo < hi && w[lo] == 0) ++lo;
        while (hi > lo && w[hi - 1] == 0) --hi;
        pass.first[u] = table.first[u] + lo;
        pass.count[u] = hi - lo;
        pass.offset[u] = static_cast<int>(pass.weights.size());
        for (int k = lo; k < hi; ++k) pass.weights.push_back(static_cast<int16_t>(w[k]));
        if (pass.count[u] != 1) pass.repeat = false;
    }
#if defined(__SSE2__)
    pass.pairOffset.resize(n);
    for (size_t u = 0; u < n; ++u) {
        pass.pairOffset[u] = static_cast<int>(pass.pairs.size());
        const int16_t* w = pass.weights.data() + pass.offset[u];
        for (int k = 0; k < pass.count[u]; k += 2) {
            const int16_t a = w[k], b = k + 1 < pass.count[u] ? w[k + 1] : 0;
            pass.pairs.push_back(Pass::Lanes{{a, a, a, a, b, b, b, b}});
        }
    }
    int most = 0;
    for (size_t u = 0; u < n; ++u) most = std::max(most, pass.count[u]);
    const int padPairs = (most + 1) / 2;
    int longest = 0;  // the source line's length, as far as the taps reach
    for (size_t u = 0; u < n; ++u) longest = std::max(longest, pass.first[u] + pass.count[u]);
    if (padPairs >= 1 && padPairs <= kMaxPadPairs && 2 * padPairs <= longest) {
        pass.padPairs = padPairs;
        pass.padFirst.resize(n);
        pass.padded.resize(n * size_t(padPairs));
        for (size_t u = 0; u < n; ++u) {
            int16_t w[2 * kMaxPadPairs] = {};
            // Shift the window back when it would pass the last tapped position.
            const int first = std::max(0, std::min(pass.first[u], longest - 2 * padPairs));
            for (int k = 0; k < pass.count[u]; ++k) w[pass.first[u] - first + k] = pass.weights[pass.offset[u] + k];
            pass.padFirst[u] = first;
            for (int j = 0; j < padPairs; ++j) {
                const int16_t a = w[2 * j], b = w[2 * j + 1];
                pass.padded[u * padPairs + j] = Pass::Lanes{{a, a, a, a, b, b, b, b}};
            }
        }
    }
#endif
    return pass;
}

template <int C>
inline void SumScalar(const uint8_t* s, const int16_t* w, int n, uint8_t* dst)
{
    uint32_t acc[C];
    for (int c = 0; c < C; ++c) acc[c] = 128;
    for (int k = 0; k < n; ++k, s += C) {
        const uint32_t wk = static_cast<uint16_t>(w[k]);
        for (int c = 0; c < C; ++c) acc[c] += wk * s[c];
    }
    for (int c = 0; c < C; ++c) dst[c] = static_cast<uint8_t>(acc[c] >> 8);
}

#if defined(__SSE2__)
inline __m128i Pixel4(const uint8_t* p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}
#endif

#if defined(__SSE2__)
// Two positions at once over their padded taps (Pass::padded): the taps of u in the
// low half of a register and those of u + 1 in the high half, then both sums
// packed at once. Stores four bytes a pixel, so for three-byte pixels the last
// position of the row is left to the caller.
template <int C, int P>
int PaddedPairs(const uint8_t* src, uint8_t* dst, int dstWidth, const Pass& pass)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i round = _mm_set1_epi16(128);
    const auto lanes = [](const Pass::Lanes* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); };
    // For three-byte pixels the four-byte store of the second position spills into
    // the next one, so the row's last position is not done here.
    const int end = C == 4 ? dstWidth : dstWidth - 1;
    int u = 0;
    for (; u + 2 <= end; u += 2) {
        const uint8_t* a = src + pass.padFirst[u] * C;
        const uint8_t* b = src + pass.padFirst[u + 1] * C;
        const Pass::Lanes* wa = pass.padded.data() + size_t(u) * P;
        const Pass::Lanes* wb = wa + P;
        __m128i lo = zero, hi = zero;
        for (int j = 0; j < P; ++j) {
            const __m128i ta = _mm_unpacklo_epi32(Pixel4(a + 2 * j * C), Pixel4(a + (2 * j + 1) * C));
            const __m128i tb = _mm_unpacklo_epi32(Pixel4(b + 2 * j * C), Pixel4(b + (2 * j + 1) * C));
            lo = _mm_add_epi16(lo, _mm_mullo_epi16(_mm_unpacklo_epi8(ta, zero), lanes(wa + j)));
            hi = _mm_add_epi16(hi, _mm_mullo_epi16(_mm_unpacklo_epi8(tb, zero), lanes(wb + j)));
        }
        // [u's two halves | u+1's two halves] -> [u | u+1], plus the rounding term.
        const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi64(lo, hi), _mm_unpackhi_epi64(lo, hi)), round);
        const __m128i bytes = _mm_packus_epi16(_mm_srli_epi16(sum, 8), zero);
        if (C == 4) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + u * C), bytes);
        } else {
            const int32_t first = _mm_cvtsi128_si32(bytes), second = _mm_cvtsi128_si32(_mm_srli_si128(bytes, 4));
            std::memcpy(dst + u * C, &first, 4);
            std::memcpy(dst + (u + 1) * C, &second, 4);
        }
    }
    return u;
}

template <int C>
int PaddedRow(const uint8_t* src, uint8_t* dst, int dstWidth, const Pass& pass)
{
    switch (pass.padPairs) {
    case 1: return PaddedPairs<C, 1>(src, dst, dstWidth, pass);
    case 2: return PaddedPairs<C, 2>(src, dst, dstWidth, pass);
    case 3: return PaddedPairs<C, 3>(src, dst, dstWidth, pass);
    case 4: return PaddedPairs<C, 4>(src, dst, dstWidth, pass);
    default: return 0;
    }
}
#endif

// Horizontal pass over one row. `tailSafe`: the byte after the row may be read
// (every row but the picture's last), so three-byte pixels load as four.
template <int C>
void ResampleRow(const uint8_t* src, uint8_t* dst, int srcWidth, int dstWidth, const Pass& pass, bool tailSafe)
{
    if (pass.repeat) {
        for (int u = 0; u < dstWidth; ++u) std::memcpy(dst + u * C, src + pass.first[u] * C, C);
        return;
    }
    int u = 0;
#if defined(__SSE2__)
    // Four-byte loads reach one byte past a three-byte pixel: the picture's last
    // row stays on the careful path below.
    if (C == 4 || tailSafe) {
        u = PaddedRow<C>(src, dst, dstWidth, pass);
        dst += u * C;
    }
#endif
    for (; u < dstWidth; ++u, dst += C) {
        const int16_t* w = pass.weights.data() + pass.offset[u];
        const uint8_t* s = src + pass.first[u] * C;
        const int n = pass.count[u];
#if defined(__SSE2__)
        if (C == 4 || tailSafe || pass.first[u] + n < srcWidth) {
            const __m128i zero = _mm_setzero_si128();
            // Two taps a step in the two halves; the rounding term only once.
            __m128i acc = _mm_set_epi16(0, 0, 0, 0, 128, 128, 128, 128);
            const Pass::Lanes* wk = pass.pairs.data() + pass.pairOffset[u];
            const auto weightsOf = [](const Pass::Lanes* p) {
                return _mm_load_si128(reinterpret_cast<const __m128i*>(p));
            };
            int k = 0;
            for (; k + 1 < n; k += 2, ++wk) {
                const __m128i two = _mm_unpacklo_epi32(Pixel4(s + k * C), Pixel4(s + (k + 1) * C));
                acc = _mm_add_epi16(acc, _mm_mullo_epi16(_mm_unpacklo_epi8(two, zero), weightsOf(wk)));
            }
            if (k < n)
                acc = _mm_add_epi16(acc, _mm_mullo_epi16(_mm_unpacklo_epi8(Pixel4(s + k * C), zero), weightsOf(wk)));
            acc = _mm_add_epi16(acc, _mm_srli_si128(acc, 8));
            const int32_t packed = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_srli_epi16(acc, 8), zero));
            std::memcpy(dst, &packed, C);
            continue;
        }
#endif
        SumScalar<C>(s, w, n, dst);
    }
}

// Vertical pass: each destination row is the weighted sum of a few source rows,
// 16 bytes at a time with the sums held in registers.
void ResampleColumns(const uint8_t* src, uint8_t* dst, size_t rowBytes, int rowFirst, int rowLast, const Pass& pass)
{
    int most = 1;
    for (int v = rowFirst; v < rowLast; ++v) most = std::max(most, pass.count[v]);
    std::vector<const uint8_t*> taps(static_cast<size_t>(most));
    for (int v = rowFirst; v < rowLast; ++v) {
        uint8_t* out = dst + static_cast<size_t>(v) * rowBytes;
        const int16_t* w = pass.weights.data() + pass.offset[v];
        const int n = pass.count[v];
        for (int k = 0; k < n; ++k) taps[k] = src + static_cast<size_t>(pass.first[v] + k) * rowBytes;
        if (n == 1 && w[0] == 256) {
            std::memcpy(out, taps[0], rowBytes);
            continue;
        }
        size_t i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        for (; i + 16 <= rowBytes; i += 16) {
            __m128i lo = _mm_set1_epi16(128), hi = lo;
            for (int k = 0; k < n; ++k) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(taps[k] + i));
                const __m128i wk = _mm_set1_epi16(w[k]);
                lo = _mm_add_epi16(lo, _mm_mullo_epi16(_mm_unpacklo_epi8(bytes, zero), wk));
                hi = _mm_add_epi16(hi, _mm_mullo_epi16(_mm_unpackhi_epi8(bytes, zero), wk));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                             _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8)));
        }
#endif
        for (; i < rowBytes; ++i) {
            uint32_t acc = 128;
            for (int k = 0; k < n; ++k) acc += static_cast<uint32_t>(static_cast<uint16_t>(w[k])) * taps[k][i];
            out[i] = static_cast<uint8_t>(acc >> 8);
        }
    }
}

// Threads this process may run on (an affinity mask counts, so a pinned run
// stays on its core).
int UsableCores()
{
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs body(first, last) over [0, count) in a few slices on threads when the work
// is large enough to pay for starting them.
template <typename Body>
void Slices(int count, size_t bytes, const Body& body)
{
    constexpr size_t kBytesPerThread = size_t(1) << 20;
    const int threads = static_cast<int>(std::min<size_t>(
        {size_t(UsableCores()), size_t(4), std::max<size_t>(1, bytes / kBytesPerThread), size_t(std::max(1, count))}));
    if (threads <= 1) {
        body(0, count);
        return;
    }
    std::vector<std::thread> workers;
    const int step = (count + threads - 1) / threads;
    for (int t = 1; t < threads; ++t) {
        const int first = std::min(count, t * step), last = std::min(count, first + step);
        workers.emplace_back([&body, first, last] { body(first, last); });
    }
    body(0, std::min(count, step));
    for (std::thread& w : workers) w.join();
}

template <int C>
std::vector<uint8_t> ResizeAs(const uint8_t* pixels, int sw, int sh, int dw, int dh)
{
    // Horizontal pass into a temporary block of dw x sh.
    std::vector<uint8_t> temp;
    const uint8_t* rows = pixels;
    if (dw != sw) {
        const Pass h = PlanPass(MakeContributions(sw, dw));
        temp.resize(static_cast<size_t>(dw) * sh * C);
        Slices(sh, temp.size(), [&](int first, int last) {
            for (int y = first; y < last; ++y)
                ResampleRow<C>(pixels + static_cast<size_t>(y) * sw * C, temp.data() + static_cast<size_t>(y) * dw * C,
                               sw, dw, h, y + 1 < sh);
        });
        rows = temp.data();
    }
    std::vector<uint8_t> result(static_cast<size_t>(dw) * dh * C);
    if (dh == sh) {
        // A pass that keeps the length reproduces it exactly.
        std::copy(rows, rows + result.size(), result.begin());
    } else {
        const Pass v = PlanPass(MakeContributions(sh, dh));
        Slices(dh, result.size(), [&](int first, int last) {
            ResampleColumns(rows, result.data(), static_cast<size_t>(dw) * C, first, last, v);
        });
    }
    return result;
}

}  // namespace

double Filter(double x)
{
    if (std::fabs(x) > kFilterWidth) return 0.0;
    const double sinc = x == 0.0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
    return (0.54 + 0.46 * std::cos(2.0 * kPi * x)) * sinc;
}

Contributions MakeContributions(int srcLength, int dstLength)
{
    Contributions table;
    const double f = static_cast<double>(dstLength) / srcLength;
    double width = kFilterWidth;
    double g = 1.0;
    if (f < 1.0) {
        width = kFilterWidth / f;
        g = f;
    }
    const int window = 2 * static_cast<int>(std::ceil(width)) + 1;
    table.first.resize(dstLength);
    table.count.resize(dstLength);
    table.offset.resize(dstLength);
    table.weights.reserve(static_cast<size_t>(dstLength) * window);
    std::vector<int32_t> raw;
    for (int u = 0; u < dstLength; ++u) {
        const double centre = (u + 0.5) / f - 0.5;
        int left = std::max(0, static_cast<int>(std::floor(centre - width)));
        int right = std::min(static_cast<int>(std::ceil(centre + width)), srcLength - 1);
        if (right - left + 1 > window) {
            if (left < srcLength)
                ++left;
            else
                --right;
        }
        raw.clear();
        int64_t sum = 0;
        for (int i = left; i <= right; ++i) {
            const int32_t weight = static_cast<int32_t>(g * Filter(g * (centre - i)) * 256.0);
            raw.push_back(weight);
            sum += weight;
        }
        if (sum > 0 && !raw.empty()) {
            int32_t total = 0;
            for (size_t k = 0; k + 1 < raw.size(); ++k) {
                raw[k] = static_cast<int32_t>(static_cast<int64_t>(raw[k]) * 256 / sum);
                total += raw[k];
            }
            raw.back() = 256 - total;
        }
        table.first[u] = left;
        table.count[u] = static_cast<int>(raw.size());
        table.offset[u] = static_cast<int>(table.weights.size());
        table.weights.insert(table.weights.end(), raw.begin(), raw.end());
    }
    return table;
}

std::vector<uint8_t> Resize(const uint8_t* pixels, int channels, int srcWidth, int srcHeight, int dstWidth,
                            int dstHeight)
{
    if (!pixels || srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return {};
    if (channels == 4) return ResizeAs<4>(pixels, srcWidth, srcHeight, dstWidth, dstHeight);
    if (channels == 3) return ResizeAs<3>(pixels, srcWidth, srcHeight, dstWidth, dstHeight);
    return {};
}

}  // namespace Resampler
