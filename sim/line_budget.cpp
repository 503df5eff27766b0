// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_budget.h"

#include <algorithm>

namespace sim {

// Keeps a line's allowance as credit that grows with time and shrinks with bytes sent. Allowed
// adds what was earned since last_, Spend takes off what was sent, and WhenAllowed reckons forward
// from last_, so Allowed has to be called first.
LineBudget::LineBudget(std::uint32_t bits_per_second, std::size_t burst, SimTime start)
    : bits_per_second_(std::max<std::uint32_t>(bits_per_second, 1))
    , burst_(std::max<std::size_t>(burst, 1))
    , credit_(burst_ * kByteCost)
    , last_(start)
{}

LineBudget LineBudget::ForLine(std::uint32_t bits_per_second, SimTime start)
{
    // At 9600 bit/s this is 9600 * 3000 / 10,000,000 = 2 bytes, at 115200 it is 34.
    const std::uint64_t in_burst_time =
        static_cast<std::uint64_t>(bits_per_second) * static_cast<std::uint64_t>(kBurstTime.count()) / kByteCost;
    return LineBudget(bits_per_second, std::max<std::size_t>(in_burst_time, 2), start);
}

std::size_t LineBudget::Allowed(SimTime now)
{
    if (now > last_) {
        const std::uint64_t cap = burst_ * kByteCost;
        const auto elapsed = static_cast<std::uint64_t>((now - last_).count());
        // Compared before multiplying: a long idle time must not overflow.
        const std::uint64_t room = cap - credit_;
        // Below the limit elapsed * bits_per_second_ is at most room, so neither product nor sum
        // can overflow.
        credit_ = elapsed >= room / bits_per_second_ + 1 ? cap : std::min(cap, credit_ + elapsed * bits_per_second_);
        last_ = now;
    }
    return static_cast<std::size_t>(credit_ / kByteCost);
}

void LineBudget::Spend(std::size_t count)
{
    credit_ -= std::min<std::uint64_t>(credit_, count * kByteCost);
}

SimTime LineBudget::WhenAllowed(std::size_t count) const
{
    const std::uint64_t needed = std::min(count, burst_) * kByteCost;
    if (credit_ >= needed)
        return last_;
    const std::uint64_t missing = needed - credit_;
    // Rounded up: a whole missing byte at 9600 bit/s takes 1042 microseconds, as 1041 would leave
    // the credit just short.
    return last_ + SimTime((missing + bits_per_second_ - 1) / bits_per_second_);
}

}  // namespace sim
