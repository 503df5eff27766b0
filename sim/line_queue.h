// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "line_budget.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sim {

// Bytes waiting for one direction of the line, let through oldest first and, when paced, no
// faster than the line's budget allows. Without a budget every byte is ready at once. No clock:
// the caller passes the time.
class LineQueue {
public:
    explicit LineQueue(std::optional<LineBudget> budget) : budget_(budget) {}

    void Append(std::span<const std::uint8_t> bytes);

    // The oldest bytes the line lets through at `now`; valid until the queue next changes.
    std::span<const std::uint8_t> Ready(SimTime now);
    // The first `count` bytes of Ready went on (fewer than it offered when the far side was full).
    void Consume(std::size_t count);

    // When the oldest byte may go: a time not after the last `now` when it may already; nothing
    // when the queue is empty.
    std::optional<SimTime> ReadyAt() const;

    // Forgets every waiting byte; the budget goes on as it was.
    void Clear() { bytes_.clear(); }
    std::size_t Size() const { return bytes_.size(); }

private:
    std::optional<LineBudget> budget_;
    std::vector<std::uint8_t> bytes_;
    SimTime last_now_{0};
};

}  // namespace sim
