// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "line_driver.h"
#include "line_session.h"

#include <chrono>
#include <functional>
#include <optional>

namespace gimbalctl {

// The serial device as a Line: the monotonic clock, writes that complete, waits in poll() that
// SIGINT/SIGTERM end once InterruptLineSessionsOnSignals has been called. It owns nothing but the
// waits; the device is opened and closed by the caller.
class SerialLine : public Line {
public:
    explicit SerialLine(int device) : device_(device) {}

    LineTime Now() override;
    bool Write(std::span<const std::uint8_t> bytes) override;
    Wait WaitForBytes(LineTime until, std::vector<std::uint8_t>& received) override;

private:
    int device_;
};

// Runs a session on an open serial device (RunLineSession of line_driver.h on a SerialLine).
LineRunResult RunLineSession(int device, LineSession& session, std::optional<std::chrono::milliseconds> limit,
                             const std::function<void()>& after_step = {});

// From now on SIGINT and SIGTERM end RunLineSession with Interrupted instead of the process.
void InterruptLineSessionsOnSignals();

}  // namespace gimbalctl
