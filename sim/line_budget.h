// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim_time.h"

#include <cstddef>
#include <cstdint>

namespace sim {

// How many bytes an asynchronous line of a given bit rate lets through, with ten bits on the wire
// per byte (start bit, eight data bits, stop bit: 8N1). Fed the time, it grants whole bytes and
// carries the fraction of a byte over to the next call, so many small steps add up to exactly the
// line's rate. Time that passes without the bytes being used piles up to `burst` bytes and no
// further: an idle line does not catch up on bytes it did not carry. Plain arithmetic, no clock.
class LineBudget {
public:
    static constexpr std::uint64_t kBitsPerByte = 10;
    // The burst ForLine allows: what the line carries in this time, so a caller woken a little
    // late loses nothing, and never fewer than two bytes, so waking once per byte does not either.
    static constexpr SimTime kBurstTime = std::chrono::milliseconds{3};

    // The line starts idle at `start`, its burst available. A rate or burst of 0 is taken as 1.
    LineBudget(std::uint32_t bits_per_second, std::size_t burst, SimTime start);
    static LineBudget ForLine(std::uint32_t bits_per_second, SimTime start);

    // Whole bytes the line may carry at `now`. A `now` before the last one given counts as that one.
    std::size_t Allowed(SimTime now);
    // `count` bytes, at most what Allowed gave, went onto the line.
    void Spend(std::size_t count);
    // When Allowed will give at least `count` bytes (at most the burst); a time not after the last
    // `now` when it does already.
    SimTime WhenAllowed(std::size_t count) const;

    std::size_t Burst() const { return burst_; }

private:
    // Credit in bit-microseconds: a second of the line at its rate adds bits_per_second * 10^6,
    // a byte costs kBitsPerByte * 10^6. Integers, so no fraction of a bit is ever lost.
    static constexpr std::uint64_t kByteCost = kBitsPerByte * 1'000'000;

    std::uint64_t bits_per_second_;
    std::size_t burst_;
    std::uint64_t credit_;
    SimTime last_;
};

}  // namespace sim
