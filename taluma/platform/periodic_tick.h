// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

// A periodic tick on the monotonic clock (timerfd). Expirations that nobody has taken yet
// coalesce: a late consumer sees one tick, never a queue of catch-up ticks.
class PeriodicTick {
public:
    explicit PeriodicTick(std::chrono::milliseconds period = std::chrono::milliseconds(10));
    ~PeriodicTick();
    PeriodicTick(const PeriodicTick&) = delete;
    PeriodicTick& operator=(const PeriodicTick&) = delete;

    // Arms the timer; the first tick comes one period from now. False when the system refused.
    bool Start();
    // Disarms the timer and drops a tick not yet taken. Harmless when not running.
    void Stop();
    bool IsRunning() const;

    // The descriptor to poll for POLLIN; -1 when the timer could not be created.
    int Handle() const;
    // Takes a pending tick; true when there was one (however many periods elapsed).
    bool TryConsume();
    // Waits without time limit for the next tick and takes it: one system call per tick, where
    // polling for it first would take two. False when the wait was interrupted or failed.
    bool Wait();
    // Lets the timer expire once, now, and then rest: ends a Wait on another thread at once.
    void ExpireNow();

private:
    std::chrono::milliseconds period_;
    int descriptor_;
    bool running_ = false;
};
