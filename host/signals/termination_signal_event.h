// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <csignal>

namespace host {

// The signals that ask a program to end: kill's default, a closed terminal, Ctrl-C. Taluma,
// Ferrow and gimbalctl all turn them into an event that their own loop serves, so that the port
// is closed and its lock let go on the way out, and all of them leave a signal that the shell
// started them with ignored (nohup, a background job) ignored.
inline constexpr std::array<int, 3> kTerminationSignals{SIGTERM, SIGHUP, SIGINT};

enum class AfterFirstSignal {
    // Every later signal is caught as well. Blocking calls are interrupted (EINTR), so that a
    // wait on a device or a lock ends when the signal comes.
    KeepCatching,
    // The signal that came gets back what it had before, so a second one acts as it would have
    // without us (a window that refuses to close can still be ended). Blocking calls restart.
    RestoreFound,
};

// From now on each termination signal that is not ignored adds 1 to the eventfd `event` in place
// of what it did. Calling again moves the catching to another event and keeps what was found the
// first time. Call on one thread (the main one), not beside another call of these two.
void CatchTerminationSignals(int event, AfterFirstSignal after);

// Gives every signal back what CatchTerminationSignals found, provided `event` is still the one
// the signals are caught into; otherwise does nothing.
void RestoreTerminationSignals(int event);

}  // namespace host
