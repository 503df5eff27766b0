// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_driver.h"

#include <algorithm>

namespace gimbalctl {

LineRunResult RunLineSession(Line& line, LineSession& session, std::optional<std::chrono::milliseconds> limit,
                             const std::function<void()>& after_step)
{
    const LineTime start = line.Now();
    LineTime next_tick = start;
    std::vector<std::uint8_t> received;
    for (;;) {
        const LineTime now = line.Now();
        if (now >= next_tick) {
            if (!line.Write(session.Tick(now)))
                return LineRunResult::LineFailed;
            next_tick = std::max(next_tick + session.TickPeriod(), now);
            if (after_step)
                after_step();
        }
        if (session.Finished())
            return LineRunResult::Finished;
        if (limit && now - start >= *limit)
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
        if (!answer.empty() && !line.Write(answer))
            return LineRunResult::LineFailed;
        if (after_step)
            after_step();
        if (session.Finished())
            return LineRunResult::Finished;
    }
}

}  // namespace gimbalctl
