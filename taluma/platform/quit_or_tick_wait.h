#pragma once

class AutoResetEvent;
class PeriodicTick;

enum class WakeReason {
    Quit,   // the quit event was set (and is now taken)
    Tick,   // a tick came (and is now taken)
    Other,  // an interrupted or failed wait: the caller just waits again
};

// Waits without time limit for the quit event or the next tick. When both are ready the quit
// event wins. Allocates nothing, so it may sit on the 10 ms transmit path.
WakeReason WaitForQuitOrTick(AutoResetEvent& quit, PeriodicTick& tick);
