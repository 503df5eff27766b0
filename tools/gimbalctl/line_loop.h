// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "line_session.h"

#include <chrono>
#include <functional>
#include <optional>

namespace gimbalctl {

enum class LineRunResult { Finished, TimedOut, LineFailed, Interrupted };

// Runs a session on an open serial device until it has finished, `limit` has passed, the line
// fails or SIGINT/SIGTERM arrives: a tick every TickPeriod() on the monotonic clock, every chunk
// read handed over at once. `after_step` runs after each tick and each chunk (to print what the
// session has collected). The thin edge around the pure sessions: it owns nothing but the waits.
LineRunResult RunLineSession(int device, LineSession& session, std::optional<std::chrono::milliseconds> limit,
                             const std::function<void()>& after_step = {});

// From now on SIGINT and SIGTERM end RunLineSession with Interrupted instead of the process.
void InterruptLineSessionsOnSignals();

} // namespace gimbalctl
