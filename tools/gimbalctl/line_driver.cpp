// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_driver.h"

#include <algorithm>

namespace gimbalctl {

// Alternates between ticking the session when a tick is due and waiting for bytes until the next
// one is. What Tick and Receive return goes through one local write helper, which yields nothing
// while the run may go on and the ending result otherwise. All times come from the line's clock,
// so limits and ticks can be compared directly.
LineRunResult RunLineSession(Line& line, LineSession& session, std::optional<std::chrono::milliseconds> limit,
                             const std::function<void()>& after_step)
{
    const LineTime start = line.Now();
    const std::optional<LineTime> end = limit ? std::optional(start + *limit) : std::nullopt;
    // A write that runs into the end of the run is the run's time-out, not the line's; one that
    // runs into the session's own end lets the session end as it does.
    const auto write = [&](std::span<const std::uint8_t> bytes) -> std::optional<LineRunResult> {
        const std::optional<LineTime> gives_up = session.GivesUpAt();
        // The earlier end bounds the write: with end at 5000 and gives_up at 3000 it is 3000.
        const std::optional<LineTime> until = gives_up && (!end || *gives_up < *end) ? gives_up : end;
        switch (line.Write(bytes, until)) {
        case Line::Sent::All:
            return std::nullopt;
        case Line::Sent::TimedOut:
            if (end && line.Now() >= *end)
                return LineRunResult::TimedOut;
            if (gives_up && line.Now() >= *gives_up)
                return std::nullopt;
            return LineRunResult::WriteTimedOut;
        case Line::Sent::Failed:
            return LineRunResult::LineFailed;
        case Line::Sent::Interrupted:
            break;
        }
        return LineRunResult::Interrupted;
    };
    LineTime next_tick = start;
    std::vector<std::uint8_t> received;
    for (;;) {
        const LineTime now = line.Now();
        if (now >= next_tick) {
            if (const std::optional<LineRunResult> failed = write(session.Tick(now)))
                return *failed;
            // A tick due at 100 with a period of 10 puts the next at 110; if the driver only got
            // there at 150, the next is due at 150 and the missed ones are dropped.
            next_tick = std::max(next_tick + session.TickPeriod(), now);
            if (after_step)
                after_step();
        }
        // Asked before the limit, so a session that completes in its last tick counts as finished,
        // not timed out.
        if (session.Finished())
            return LineRunResult::Finished;
        if (end && now >= *end)
            return LineRunResult::TimedOut;
        received.clear();
        switch (line.WaitForBytes(next_tick, received)) {
        case Line::Wait::TimedOut:
            continue;
        case Line::Wait::Failed:
            return LineRunResult::LineFailed;
        case Line::Wait::Interrupted:
            return LineRunResult::Interrupted;
        case Line::Wait::Received:
            break;
        }
        const std::vector<std::uint8_t> answer = session.Receive(received, line.Now());
        if (!answer.empty()) {
            if (const std::optional<LineRunResult> failed = write(answer))
                return *failed;
        }
        if (after_step)
            after_step();
        if (session.Finished())
            return LineRunResult::Finished;
    }
}

}  // namespace gimbalctl
