// SPDX-License-Identifier: GPL-3.0-or-later
#include "fault_injector.h"

namespace sim {

// Holds back the gimbal's answers and damages them on demand: Send decides the fate of each byte
// at once and queues the survivors with a due time, and TakeDue hands them over once that time has
// come. One latency serves every answer, so with times that do not go backwards the front of the
// queue is due first.
FaultInjector::FaultInjector(const FaultSettings& settings) : settings_(settings), random_(settings.seed)
{}

void FaultInjector::Send(std::span<const std::uint8_t> answer, SimTime now)
{
    if (settings_.silent_after && now >= *settings_.silent_after)
        return;
    Pending pending{now + settings_.latency, {}};
    pending.bytes.reserve(answer.size());
    for (std::uint8_t byte : answer) {
        const bool lost = random_.NextUnit() < settings_.drop_rate;
        const bool corrupted = random_.NextUnit() < settings_.noise_rate;
        // A flip mask of 1-255 always changes the byte.
        const auto flip = static_cast<std::uint8_t>(1 + random_.Next() % 255);
        if (lost)
            continue;
        pending.bytes.push_back(corrupted ? static_cast<std::uint8_t>(byte ^ flip) : byte);
    }
    // An answer that lost all its bytes is not queued, so NextDue does not announce a delivery of
    // nothing.
    if (!pending.bytes.empty())
        queue_.push_back(std::move(pending));
}

void FaultInjector::TakeDue(SimTime now, std::vector<std::uint8_t>& out)
{
    while (!queue_.empty() && queue_.front().due <= now) {
        const auto& bytes = queue_.front().bytes;
        out.insert(out.end(), bytes.begin(), bytes.end());
        queue_.pop_front();
    }
}

std::optional<SimTime> FaultInjector::NextDue() const
{
    if (queue_.empty())
        return std::nullopt;
    return queue_.front().due;
}

void FaultInjector::Discard()
{
    queue_.clear();
}

}  // namespace sim
