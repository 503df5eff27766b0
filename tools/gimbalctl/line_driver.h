// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "line_session.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace gimbalctl {

// The line a session runs on, as the driver needs it: the time, a write and a wait for bytes.
// gimbalctl's is a serial device on the monotonic clock (line_loop.h); a test's may be a
// simulated gimbal on a clock the test moves.
class Line {
public:
    enum class Wait { Received, TimedOut, Failed, Interrupted };
    enum class Sent { All, TimedOut, Failed, Interrupted };

    virtual ~Line() = default;

    virtual LineTime Now() = 0;
    // Writes all of `bytes`. TimedOut: the line took no more by `until` (nothing: no end of the
    // run) or by a deadline of its own. Failed: the line is gone. Interrupted: the user asked to
    // stop.
    virtual Sent Write(std::span<const std::uint8_t> bytes, std::optional<LineTime> until) = 0;
    // Waits until bytes have arrived (appended to `received`, which is passed in empty) or
    // `until` has come: Received or TimedOut. Failed: the line is gone. Interrupted: the user
    // asked to stop.
    virtual Wait WaitForBytes(LineTime until, std::vector<std::uint8_t>& received) = 0;
};

// TimedOut: `limit` passed. WriteTimedOut: before that, the line stopped taking bytes.
enum class LineRunResult { Finished, TimedOut, LineFailed, Interrupted, WriteTimedOut };

// Runs a session on a line until it has finished, `limit` has passed, the line fails or the
// user interrupts: a tick every TickPeriod() of the line's clock (a late driver does not send a
// burst of ticks to catch up), every chunk received handed over at once and the session's answer
// to it written at once, no write waiting beyond `limit` or the session's GivesUpAt(). `after_step` runs after each
// tick and each chunk (to print what the session has collected).
LineRunResult RunLineSession(Line& line, LineSession& session, std::optional<std::chrono::milliseconds> limit,
                             const std::function<void()>& after_step = {});

}  // namespace gimbalctl
