// SPDX-License-Identifier: GPL-3.0-or-later
#include "split_mix64.h"

namespace sim {

// Adds a fixed odd step to the 64-bit state and scrambles a copy, so the state takes every value
// before repeating.
std::uint64_t SplitMix64::Next()
{
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double SplitMix64::NextUnit()
{
    // Shifting by 11 leaves 53 bits, which a double holds exactly, so the largest result is 1 -
    // 2^-53.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

}  // namespace sim
