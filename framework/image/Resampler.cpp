#include "framework/image/Resampler.h"

#include <algorithm>
#include <cmath>

namespace Resampler {
namespace {

constexpr double kFilterWidth = 0.5;
constexpr double kPi = 3.14159265358979323846;

// Horizontal pass over one row: each destination pixel is the weighted sum of a
// short run of source pixels.
template <int C>
void ResampleRow(const uint8_t* src, uint8_t* dst, int dstWidth, const Contributions& table) {
    const int32_t* weights = table.weights.data();
    for (int u = 0; u < dstWidth; ++u) {
        const int32_t* w = weights + table.offset[u];
        const uint8_t* s = src + table.first[u] * C;
        const int n = table.count[u];
        int32_t acc[C];
        for (int c = 0; c < C; ++c) acc[c] = 128;
        for (int k = 0; k < n; ++k, s += C) {
            const int32_t wk = w[k];
            for (int c = 0; c < C; ++c) acc[c] += wk * s[c];
        }
        for (int c = 0; c < C; ++c) dst[c] = static_cast<uint8_t>(acc[c] >> 8);
        dst += C;
    }
}

// Vertical pass: each destination row is the weighted sum of a few whole source
// rows, accumulated row by row so that memory is walked in order.
void ResampleColumns(const uint8_t* src, uint8_t* dst, int rowBytes, int dstHeight,
                     const Contributions& table) {
    std::vector<int32_t> acc(rowBytes);
    for (int v = 0; v < dstHeight; ++v) {
        std::fill(acc.begin(), acc.end(), 128);
        const int32_t* w = table.weights.data() + table.offset[v];
        const int n = table.count[v];
        for (int k = 0; k < n; ++k) {
            const uint8_t* row = src + static_cast<size_t>(table.first[v] + k) * rowBytes;
            const int32_t wk = w[k];
            if (wk == 0) continue;
            int32_t* a = acc.data();
            for (int i = 0; i < rowBytes; ++i) a[i] += wk * row[i];
        }
        uint8_t* out = dst + static_cast<size_t>(v) * rowBytes;
        for (int i = 0; i < rowBytes; ++i) out[i] = static_cast<uint8_t>(acc[i] >> 8);
    }
}

template <int C>
std::vector<uint8_t> ResizeAs(const uint8_t* pixels, int sw, int sh, int dw, int dh) {
    // Horizontal pass into a temporary block of dw x sh.
    std::vector<uint8_t> temp;
    const uint8_t* rows = pixels;
    if (dw != sw) {
        const Contributions h = MakeContributions(sw, dw);
        temp.resize(static_cast<size_t>(dw) * sh * C);
        for (int y = 0; y < sh; ++y)
            ResampleRow<C>(pixels + static_cast<size_t>(y) * sw * C,
                           temp.data() + static_cast<size_t>(y) * dw * C, dw, h);
        rows = temp.data();
    }
    std::vector<uint8_t> result(static_cast<size_t>(dw) * dh * C);
    if (dh == sh) {
        // A pass that keeps the length reproduces it exactly.
        std::copy(rows, rows + result.size(), result.begin());
    } else {
        ResampleColumns(rows, result.data(), dw * C, dh, MakeContributions(sh, dh));
    }
    return result;
}

}  // namespace

double Filter(double x) {
    if (std::fabs(x) > kFilterWidth) return 0.0;
    const double sinc = x == 0.0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
    return (0.54 + 0.46 * std::cos(2.0 * kPi * x)) * sinc;
}

Contributions MakeContributions(int srcLength, int dstLength) {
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

std::vector<uint8_t> Resize(const uint8_t* pixels, int channels, int srcWidth, int srcHeight,
                            int dstWidth, int dstHeight) {
    if (!pixels || srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return {};
    if (channels == 4) return ResizeAs<4>(pixels, srcWidth, srcHeight, dstWidth, dstHeight);
    if (channels == 3) return ResizeAs<3>(pixels, srcWidth, srcHeight, dstWidth, dstHeight);
    return {};
}

}  // namespace Resampler
