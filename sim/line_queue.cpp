// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_queue.h"

#include <algorithm>

namespace sim {

// Holds bytes in order of arrival between Append and Consume, with the optional budget limiting
// how many Ready offers. Ready goes first, since it brings the budget up to the time from which
// ReadyAt then reckons.
void LineQueue::Append(std::span<const std::uint8_t> bytes)
{
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

std::span<const std::uint8_t> LineQueue::Ready(SimTime now)
{
    last_now_ = std::max(last_now_, now);
    const std::size_t allowed = budget_ ? budget_->Allowed(now) : bytes_.size();
    return std::span<const std::uint8_t>(bytes_).first(std::min(allowed, bytes_.size()));
}

void LineQueue::Consume(std::size_t count)
{
    count = std::min(count, bytes_.size());
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(count));
    // Charges the clamped count, so only bytes that left the queue cost credit.
    if (budget_)
        budget_->Spend(count);
}

std::optional<SimTime> LineQueue::ReadyAt() const
{
    if (bytes_.empty())
        return std::nullopt;
    return budget_ ? budget_->WhenAllowed(1) : last_now_;
}

}  // namespace sim
