// SPDX-License-Identifier: GPL-3.0-or-later
#include "periodic_tick.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

timespec ToTimespec(std::chrono::milliseconds duration)
{
    timespec value{};
    value.tv_sec = static_cast<time_t>(duration.count() / 1000);
    // The nanosecond part must stay below one second: 1500 ms becomes 1 s and 500000000 ns.
    value.tv_nsec = static_cast<long>((duration.count() % 1000) * 1000000);
    return value;
}

}  // namespace

PeriodicTick::PeriodicTick(std::chrono::milliseconds period)
    : period_(period)
    , descriptor_(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC))
{}

PeriodicTick::~PeriodicTick()
{
    if (descriptor_ >= 0)
        close(descriptor_);
}

bool PeriodicTick::Start()
{
    // A zero first expiration would disarm the timer instead of starting it, so such a period is
    // refused.
    if (descriptor_ < 0 || period_.count() <= 0)
        return false;
    itimerspec setting{};
    setting.it_interval = ToTimespec(period_);
    setting.it_value = ToTimespec(period_);
    running_ = timerfd_settime(descriptor_, 0, &setting, nullptr) == 0;
    return running_;
}

void PeriodicTick::Stop()
{
    if (descriptor_ < 0)
        return;
    const itimerspec disarmed{};
    timerfd_settime(descriptor_, 0, &disarmed, nullptr);
    TryConsume();
    running_ = false;
}

bool PeriodicTick::IsRunning() const
{
    return running_;
}

int PeriodicTick::Handle() const
{
    return descriptor_;
}

bool PeriodicTick::TryConsume()
{
    if (descriptor_ < 0)
        return false;
    // The descriptor blocks (for Wait): read only what is there.
    pollfd entry{descriptor_, POLLIN, 0};
    int ready;
    // The zero timeout makes this a check, not a wait; a signal repeats it rather than passing for
    // a missing tick.
    while ((ready = poll(&entry, 1, 0)) < 0 && errno == EINTR) {}
    if (ready != 1 || (entry.revents & POLLIN) == 0)
        return false;
    // POLLIN was just seen, so this read returns at once, provided no other thread takes the tick
    // in between.
    return Wait();
}

bool PeriodicTick::Wait()
{
    if (descriptor_ < 0)
        return false;
    // The read yields the number of expirations since the last one and resets it: after three
    // missed periods it holds 3, yet the caller gets a single true.
    std::uint64_t expirations = 0;
    return read(descriptor_, &expirations, sizeof expirations) == static_cast<ssize_t>(sizeof expirations);
}

void PeriodicTick::ExpireNow()
{
    if (descriptor_ < 0)
        return;
    // The interval stays zero, so the timer fires once; Start must be called again for periodic
    // ticks.
    itimerspec once{};
    once.it_value.tv_nsec = 1;
    timerfd_settime(descriptor_, 0, &once, nullptr);
    running_ = false;
}
