// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "line_driver.h"
#include "line_session.h"

#include <chrono>
#include <functional>
#include <optional>

namespace gimbalctl {

// The serial device as a Line: the monotonic clock, writes that wait for room at most
// `write_limit` (and never beyond the host's own write deadline), waits in poll(). Both end at
// once when an interrupt signal arrives (interrupt_signals.h). It owns nothing but the waits; the
// device is opened and closed by the caller.
class SerialLine : public Line {
public:
    SerialLine(int device, std::chrono::milliseconds write_limit);

    LineTime Now() override;
    Sent Write(std::span<const std::uint8_t> bytes, std::optional<LineTime> until) override;
    Wait WaitForBytes(LineTime until, std::vector<std::uint8_t>& received) override;

    // Whether the last failure was the device leaving the system: the wait or the read found the
    // line hung up or broken, or a write was refused with EIO or ENXIO. Such a device may come
    // back (a board with native USB restarting); a line that failed otherwise will not.
    bool DeviceLeft() const { return device_left_; }

private:
    Wait DeviceGone();

    int device_;
    std::chrono::milliseconds write_limit_;
    bool device_left_ = false;
};

// Runs a session on an open serial device (RunLineSession of line_driver.h on a SerialLine).
LineRunResult RunLineSession(int device, LineSession& session, std::optional<std::chrono::milliseconds> limit,
                             std::chrono::milliseconds write_limit, const std::function<void()>& after_step = {});

}  // namespace gimbalctl
