// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An event that wakes exactly one wait and then resets itself, built on an eventfd so that it
// can be waited on with poll() together with other descriptors.
class AutoResetEvent {
public:
    AutoResetEvent();
    ~AutoResetEvent();
    AutoResetEvent(const AutoResetEvent&) = delete;
    AutoResetEvent& operator=(const AutoResetEvent&) = delete;

    // False when the system refused the eventfd; every other call is then harmless.
    bool IsValid() const;
    // The descriptor to poll for POLLIN; -1 when invalid.
    int Handle() const;

    // Sets the event. Several signals before a wait count as one.
    void Signal();
    // Clears the event; true when it was set.
    bool TryConsume();
    // Clears the event without reporting whether it was set.
    void Reset();
    // Waits until the event is set, then clears it. A negative time-out waits without limit.
    // True when the event was taken, false on time-out or failure.
    bool Wait(int timeoutMilliseconds = -1);

private:
    int descriptor_;
};
