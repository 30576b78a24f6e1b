#pragma once
// Compares two frame colours channel by channel, within a tolerance for rounding
// in blending; on failure the message shows both colours.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Color.h"

namespace testsupport {

// Success when every channel of `got` is within `tol` of `want`.
inline ::testing::AssertionResult sameColour(const ve::Color4B& got, const ve::Color4B& want, int tol = 1)
{
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol &&
        std::abs(got.a - want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                         << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
                                         << int(want.b) << "," << int(want.a) << ")";
}

}  // namespace testsupport
