/*
 * Holds the Resampler to three kinds of reference: rules its weight table must keep, pictures
 * whose result is known beforehand, and a plain two-pass version of the same sums. For each
 * destination position u the table gives the first source position, the number of taps, and an
 * offset into one shared list of weights. Weights are integers with 256 standing for one, so a
 * pass adds 128 and shifts right by 8 to get a rounded byte. PlainResize shows these steps in
 * full, first along the rows and then down the columns.
 */
#include "framework/image/Resampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

TEST(Resampler, WeightsOfEveryPositionSumTo256)
{
    // Naming std::pair in the first element fixes the type of the list, and the bare braces after
    // it convert to that type.
    for (auto [src, dst] : {std::pair{8, 4}, {4, 8}, {1200, 450}, {600, 1200}, {7, 3}, {3, 7}, {5, 5}}) {
        const auto table = Resampler::MakeContributions(src, dst);
        for (int u = 0; u < dst; ++u) {
            // A full sum keeps flat colours exact: for value 200, (256 * 200 + 128) >> 8 is 200
            // again. With a smaller sum the picture would darken.
            const int sum = std::accumulate(table.weights.begin() + table.offset[u],
                                            table.weights.begin() + table.offset[u] + table.count[u], 0);
            EXPECT_EQ(sum, 256) << src << "->" << dst << " at destination " << u;
            EXPECT_GE(table.first[u], 0);
            EXPECT_LE(table.first[u] + table.count[u], src) << "contributions stay inside the line";
        }
    }
}

TEST(Resampler, ShrinkingWeightsFollowTheFilter)
{
    // 5 -> 3: f = 0.6, width 0.5/0.6, scale g = 0.6; hand-computed from the filter.
    const auto table = Resampler::MakeContributions(5, 3);
    // Middle destination u = 1: the centre c is 1.5 / 0.6 - 0.5 = 2 and the width about 0.83, so
    // the taps run from floor(1.17) = 1 to ceil(2.83) = 3. At u = 0 the left end would be -1 and
    // is clamped to 0; at u = 2 the right end would be 5 and is clamped to 4.
    const double f = 0.6, g = 0.6, width = 0.5 / f;
    for (int u = 0; u < 3; ++u) {
        const double c = (u + 0.5) / f - 0.5;
        const int left = std::max(0, int(std::floor(c - width)));
        const int right = std::min(int(std::ceil(c + width)), 4);
        std::vector<int> raw;
        int sum = 0;
        for (int i = left; i <= right; ++i) {
            // The cast drops the fraction, so the raw weights need not add up to 256 yet.
            raw.push_back(int(g * Resampler::Filter(g * (c - i)) * 256.0));
            sum += raw.back();
        }
        int total = 0;
        // Scales the weights to 256 in place, using the sum taken beforehand; a raw 100 out of 250
        // would become 102. Division rounds down, so the last weight takes whatever is left and
        // the total is exact.
        for (size_t k = 0; k + 1 < raw.size(); ++k) total += (raw[k] = raw[k] * 256 / sum);
        raw.back() = 256 - total;
        ASSERT_EQ(table.first[u], left);
        ASSERT_EQ(table.count[u], int(raw.size()));
        for (size_t k = 0; k < raw.size(); ++k)
            EXPECT_EQ(table.weights[table.offset[u] + k], raw[k]) << "destination " << u << " weight " << k;
    }
}

TEST(Resampler, RowOfEightToFourAveragesNeighbours)
{
    // The values come in equal pairs, so each average is exactly 0 or 255, and a share taken from
    // a neighbouring pair would show.
    const uint8_t values[8] = {0, 0, 255, 255, 0, 0, 255, 255};
    std::vector<uint8_t> row;
    for (uint8_t v : values) row.insert(row.end(), {v, v, v});
    const auto out = Resampler::Resize(row.data(), 3, 8, 1, 4, 1);
    ASSERT_EQ(out.size(), 12u);
    const uint8_t expected[4] = {0, 255, 0, 255};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i * 3], expected[i]) << "pixel " << i;
}

TEST(Resampler, EnlargingTwiceAndBackGivesTheSamePixels)
{
    const std::vector<uint8_t> src = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
    const auto big = Resampler::Resize(src.data(), 4, 2, 2, 4, 4);
    ASSERT_EQ(big.size(), 64u);
    // Destination (3, 2) maps to source pixel (2 / 2) * 2 + 3 / 2 = 3, the last of the four.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(big[(y * 4 + x) * 4 + c], src[((y / 2) * 2 + x / 2) * 4 + c])
                    << "enlarging repeats each pixel in a 2x2 block at " << x << "," << y;
    // Each 2 x 2 block holds a single colour, so averaging it gives back the exact source byte.
    EXPECT_EQ(Resampler::Resize(big.data(), 4, 4, 4, 2, 2), src);
}

TEST(Resampler, EqualSizeCopiesAndFlatColourStaysFlat)
{
    std::vector<uint8_t> noise(17 * 11 * 3);
    // The step 37 is odd, so the bytes run through all 256 values before repeating and a shifted
    // copy would not match.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = uint8_t(i * 37 + 11);
    EXPECT_EQ(Resampler::Resize(noise.data(), 3, 17, 11, 17, 11), noise);

    std::vector<uint8_t> flat(90 * 70 * 4);
    for (size_t i = 0; i < flat.size(); i += 4) flat[i] = 200, flat[i + 1] = 17, flat[i + 2] = 99, flat[i + 3] = 255;
    // From 90 x 70 these halve both sides, shrink the width while enlarging the height, and double
    // both sides. The four channels hold different values, so mixing them up would show as well.
    for (auto [w, h] : {std::pair{45, 35}, {31, 77}, {180, 140}}) {
        const auto out = Resampler::Resize(flat.data(), 4, 90, 70, w, h);
        ASSERT_EQ(out.size(), size_t(w) * h * 4);
        for (size_t i = 0; i < out.size(); i += 4)
            ASSERT_TRUE(out[i] == 200 && out[i + 1] == 17 && out[i + 2] == 99 && out[i + 3] == 255)
                << "flat colour changed at pixel " << i / 4 << " for " << w << "x" << h;
    }
}

TEST(Resampler, MirroredInputGivesMirroredOutput)
{
    const int sw = 40, sh = 30, dw = 17, dh = 13;
    std::vector<uint8_t> src(sw * sh * 3), mirrored(sw * sh * 3);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            for (int c = 0; c < 3; ++c)
                src[(y * sw + x) * 3 + c] = mirrored[(y * sw + (sw - 1 - x)) * 3 + c] =
                    uint8_t((x * 7 + y * 3 + c * 50) % 256);
    const auto a = Resampler::Resize(src.data(), 3, sw, sh, dw, dh);
    const auto b = Resampler::Resize(mirrored.data(), 3, sw, sh, dw, dh);
    // Exact symmetry is not expected: the rounding remainder goes to the last tap of a position,
    // and mirroring turns that tap into the first one.
    int worst = 0;
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(a[(y * dw + x) * 3 + c] - b[(y * dw + (dw - 1 - x)) * 3 + c]));
    EXPECT_LE(worst, 2) << "mirroring differs only by integer rounding";
}

TEST(Resampler, RefusesBadArguments)
{
    // Twelve bytes make a valid 2 x 2 RGB picture, so each call below has one bad argument. An
    // empty vector is the sign of refusal.
    const uint8_t px[12] = {};
    EXPECT_TRUE(Resampler::Resize(px, 3, 2, 2, 0, 2).empty());
    EXPECT_TRUE(Resampler::Resize(px, 3, 0, 2, 2, 2).empty());
    EXPECT_TRUE(Resampler::Resize(px, 2, 2, 2, 2, 2).empty());
    EXPECT_TRUE(Resampler::Resize(nullptr, 3, 2, 2, 2, 2).empty());
}

}  // namespace

namespace {

// The resampler as first written: plain 32-bit sums over every tap of the table.
std::vector<uint8_t> PlainResize(const uint8_t* px, int c, int sw, int sh, int dw, int dh)
{
    // The rows are resampled first, so the intermediate picture already has the new width but
    // still the old height.
    std::vector<uint8_t> temp(size_t(dw) * sh * c);
    const auto h = Resampler::MakeContributions(sw, dw);
    for (int y = 0; y < sh; ++y)
        for (int u = 0; u < dw; ++u)
            for (int ch = 0; ch < c; ++ch) {
                // 128 is half of 256 and turns the shift into rounding to nearest. With
                // non-negative weights summing to 256 the largest total is 256 * 255 + 128, which
                // still shifts down to 255.
                int32_t acc = 128;
                for (int k = 0; k < h.count[u]; ++k)
                    acc += h.weights[h.offset[u] + k] * px[(size_t(y) * sw + h.first[u] + k) * c + ch];
                temp[(size_t(y) * dw + u) * c + ch] = uint8_t(acc >> 8);
            }
    // An unchanged width takes the source bytes as they are, in place of the pass's result. The
    // sizes agree because dw equals sw here.
    if (dw == sw) temp.assign(px, px + temp.size());
    if (dh == sh) return temp;
    std::vector<uint8_t> out(size_t(dw) * dh * c);
    const auto v = Resampler::MakeContributions(sh, dh);
    // Down the columns a row is just dw * c bytes, and a tap steps by a whole row, so channels
    // need no loop of their own.
    for (int y = 0; y < dh; ++y)
        for (size_t i = 0; i < size_t(dw) * c; ++i) {
            int32_t acc = 128;
            for (int k = 0; k < v.count[y]; ++k)
                acc += v.weights[v.offset[y] + k] * temp[(v.first[y] + k) * size_t(dw) * c + i];
            out[y * size_t(dw) * c + i] = uint8_t(acc >> 8);
        }
    return out;
}

}  // namespace

TEST(Resampler, FastPathsGiveTheSameBytesAsPlainSums)
{
    struct Size {
        int sw, sh, dw, dh;
    };
    // Shrinks, enlargements (2x is a pixel repeat), odd sizes, one-pixel lines, and a
    // picture large enough to be cut into slices on threads; lines shorter than the
    // padded taps, odd widths (a last position without a partner), windows that
    // reach the line's end, and shrinks with more taps than the padded path takes.
    const Size sizes[] = {{1920, 1080, 1024, 576},
                          {600, 600, 1200, 1200},
                          {1200, 1200, 450, 450},
                          {37, 23, 5, 61},
                          {3, 3, 17, 2},
                          {1, 9, 4, 1},
                          {250, 1, 249, 3},
                          {8, 8, 8, 8},
                          {2, 5, 3, 4},
                          {5, 2, 3, 2},
                          {1023, 4, 513, 3},
                          {1000, 3, 7, 3},
                          {101, 7, 37, 7},
                          {16, 3, 9, 3}};
    // A fixed start makes a failure repeatable, and the state runs on across sizes so that they
    // get different bytes. Unsigned overflow wraps by definition, and the top byte is taken
    // because the low bits of such a generator repeat quickly.
    uint32_t state = 99;
    for (const Size& s : sizes) {
        for (int c : {3, 4}) {
            std::vector<uint8_t> px(size_t(s.sw) * s.sh * c);
            for (uint8_t& b : px) b = uint8_t((state = state * 1664525u + 1013904223u) >> 24);
            const auto fast = Resampler::Resize(px.data(), c, s.sw, s.sh, s.dw, s.dh);
            const auto plain = PlainResize(px.data(), c, s.sw, s.sh, s.dw, s.dh);
            ASSERT_EQ(fast.size(), plain.size());
            EXPECT_TRUE(fast == plain) << s.sw << "x" << s.sh << " -> " << s.dw << "x" << s.dh << ", " << c
                                       << " channels";
        }
    }
}
