// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace sim {

// SplitMix64: a small generator with a fixed, documented sequence for every seed, so that a run
// with injected faults can be repeated byte for byte.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next();
    // Uniform in [0, 1), from the top 53 bits.
    double NextUnit();

private:
    std::uint64_t state_;
};

}  // namespace sim
