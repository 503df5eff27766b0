// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace gimbalctl {

// SIGINT, SIGTERM and SIGHUP as a request to stop rather than the end of the process, so that a
// command closes its port (and so releases its lock) before it exits. Main thread only.

// From now on these signals no longer end the process: each makes InterruptEvent() readable.
// One that the process was started with ignored stays ignored. Call it before any port is opened.
void CatchInterruptSignals();

// A descriptor that becomes readable, and stays so, once one of the signals has arrived, for
// poll() beside the device and as the stop event of writes; -1 before CatchInterruptSignals.
int InterruptEvent();

bool InterruptArrived();

}  // namespace gimbalctl
