// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the system granted when asked for more scheduling priority.
enum class GrantedPriority {
    RealTime,        // SCHED_FIFO
    RaisedNiceness,  // a lower nice value than before (the best one permitted)
    Unchanged,       // nothing more was permitted
};

// For the time-critical transmit and receive threads: SCHED_FIFO where permitted, otherwise the
// lowest nice value the system grants to the calling thread. Never fails the caller.
GrantedPriority RaiseCurrentThreadToTimeCritical();

// At start-up, before any other thread exists (threads inherit it): a high priority for the
// process, as far as the system permits. Never fails the caller.
GrantedPriority RaiseProcessPriority();
