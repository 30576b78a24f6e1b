// Jigsaw::RandomSource: where the rules take their random numbers from. Every
// rule that draws takes one, and draws from it in a fixed order, so a seeded
// source gives the same deal and the same layouts draw for draw.
#pragma once

#include <cstdlib>
#include <functional>

namespace Jigsaw {

// A source of non-negative random numbers.
using RandomSource = std::function<int()>;

// The C library's rand(), the game's source (seeded by the process, drawn from
// in the order the game always has). Main thread.
inline RandomSource LibraryRandom()
{
    return [] { return std::rand(); };
}

}  // namespace Jigsaw
