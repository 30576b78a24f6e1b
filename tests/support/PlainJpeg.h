#pragma once
// JPEGs written with libjpeg directly, for readers' tests (the engine's own
// encoder writes colour baseline only). Main (test) thread.

#include <vector>

namespace testsupport {

/// A w x h JPEG every sample of which is `value`: grayscale for components 1,
/// RGB for 3; baseline, or progressive when asked.
std::vector<unsigned char> PlainJpeg(int w, int h, int components, unsigned char value, bool progressive = false);

}  // namespace testsupport
