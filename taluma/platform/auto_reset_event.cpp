// SPDX-License-Identifier: GPL-3.0-or-later
#include "auto_reset_event.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

AutoResetEvent::AutoResetEvent() : descriptor_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{}

AutoResetEvent::~AutoResetEvent()
{
    if (descriptor_ >= 0)
        close(descriptor_);
}

bool AutoResetEvent::IsValid() const
{
    return descriptor_ >= 0;
}

int AutoResetEvent::Handle() const
{
    return descriptor_;
}

void AutoResetEvent::Signal()
{
    if (descriptor_ < 0)
        return;
    const std::uint64_t one = 1;
    // A full counter (impossible in practice) still leaves the event set, which is all we need.
    while (write(descriptor_, &one, sizeof one) < 0 && errno == EINTR) {}
}

bool AutoResetEvent::TryConsume()
{
    if (descriptor_ < 0)
        return false;
    std::uint64_t count = 0;
    ssize_t got;
    while ((got = read(descriptor_, &count, sizeof count)) < 0 && errno == EINTR) {}
    return got == static_cast<ssize_t>(sizeof count);
}

void AutoResetEvent::Reset()
{
    TryConsume();
}

bool AutoResetEvent::Wait(int timeoutMilliseconds)
{
    if (descriptor_ < 0)
        return false;
    pollfd entry{descriptor_, POLLIN, 0};
    for (;;) {
        const int ready = poll(&entry, 1, timeoutMilliseconds);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        // Another waiter may have taken it between poll and read; then wait again.
        if (TryConsume())
            return true;
    }
}
