/*
 * Defines the named colour constants and converts float colours to byte colours, saturating
 * channels outside 0 to 1 instead of letting them wrap.
 */
#include "engine/base/Color.h"

#include <algorithm>

namespace ve {

namespace {
// Adding 0.5 before the truncating cast rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128,
// while 1.0 becomes 255.5 and truncates to 255.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::GRAY{166, 166, 166};

const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4B Color4B::RED{255, 0, 0, 255};
const Color4B Color4B::GREEN{0, 255, 0, 255};
const Color4B Color4B::BLUE{0, 0, 255, 255};
const Color4B Color4B::TRANSPARENT_BLACK{0, 0, 0, 0};

const Color4F Color4F::WHITE{1, 1, 1, 1};
const Color4F Color4F::BLACK{0, 0, 0, 1};
const Color4F Color4F::RED{1, 0, 0, 1};
const Color4F Color4F::GREEN{0, 1, 0, 1};
const Color4F Color4F::BLUE{0, 0, 1, 1};

}  // namespace ve
