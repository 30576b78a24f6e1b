#pragma once
// Two-pass picture resampler with a Hamming-windowed sinc filter (width 0.5) and
// fixed-point weights: a horizontal pass into a temporary block, then a vertical
// pass. Every channel, alpha included, is filtered alike (no premultiplication).
//
// All functions are pure and may be called from any thread.

#include <cstdint>
#include <vector>

namespace Resampler {

// The contributions of one pass: for each destination position, the first source
// position and one weight per contributing source position (weights sum to 256).
struct Contributions {
    std::vector<int> first;        // first contributing source position, per destination
    std::vector<int> count;        // number of contributing positions, per destination
    std::vector<int32_t> weights;  // count[u] weights per destination, back to back
    std::vector<int> offset;       // index of destination u's first weight in `weights`
};

// The Hamming-windowed sinc filter of width 0.5: 0 beyond |x| > 0.5.
double Filter(double x);

// Builds the contribution table for resampling a line of `srcLength` positions to
// `dstLength` positions. Both lengths must be positive.
Contributions MakeContributions(int srcLength, int dstLength);

// Resamples a block of `channels` bytes a pixel (3 for RGB, 4 for RGBA), rows top to
// bottom without gaps, from srcWidth x srcHeight to dstWidth x dstHeight.
// Returns the new block, or an empty one when a size is not positive, the channel
// count is not 3 or 4, or `pixels` is null.
std::vector<uint8_t> Resize(const uint8_t* pixels, int channels, int srcWidth, int srcHeight, int dstWidth,
                            int dstHeight);

}  // namespace Resampler
