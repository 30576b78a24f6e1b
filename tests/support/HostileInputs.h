#pragma once
// Hand-made hostile inputs for the readers' limits: picture headers that claim
// more pixels than their bytes hold, PNGs written chunk by chunk (no gamma
// chunk), packages whose records overlap, settings with huge elements.

#include <cstdint>
#include <vector>

namespace testsupport {

/// A 64 x 64 colour JPEG, baseline or progressive, whose frame header then
/// claims `claimW` x `claimH` pixels.
std::vector<unsigned char> JpegClaiming(int claimW, int claimH, bool progressive);

/// A PNG of the given header (width, height, bit depth, colour type) whose image
/// data is `rows` (each with its filter byte) deflated; no other chunks.
std::vector<unsigned char> PngOf(uint32_t w, uint32_t h, int depth, int colourType,
                                 const std::vector<unsigned char>& rows);

/// A plain resource package of `records` directory records, each named apart and
/// each covering the whole package.
std::vector<unsigned char> OverlappingPackage(int records);

/// An XML settings text whose one record element carries `attributes` attributes.
std::vector<unsigned char> XmlWithAttributes(int attributes);

}  // namespace testsupport
