// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gimbalctl {

// Time since any fixed start; sessions never read a clock.
using LineTime = std::chrono::milliseconds;

// One conversation with the gimbal over a serial line, without any I/O or clock: whoever drives
// it (RunLineSession in line_driver.h) calls Tick once per period and writes what it returns,
// hands every chunk it reads to Receive and writes what that returns at once, and stops when the
// session has finished (or its own time limit has passed).
class LineSession {
public:
    virtual ~LineSession() = default;

    virtual std::chrono::milliseconds TickPeriod() const = 0;
    virtual std::vector<std::uint8_t> Tick(LineTime now) = 0;
    // The bytes to write at once in answer; nothing for a session that speaks only on its ticks.
    virtual std::vector<std::uint8_t> Receive(std::span<const std::uint8_t> bytes, LineTime now) = 0;
    virtual bool Finished() const = 0;
    // When the session will end by itself at its next step unless something arrives first;
    // nothing when it has no such time. No write waits beyond it.
    virtual std::optional<LineTime> GivesUpAt() const { return std::nullopt; }
};

}  // namespace gimbalctl
