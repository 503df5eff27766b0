#include "periodic_tick.h"

#include <cerrno>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

timespec ToTimespec(std::chrono::milliseconds duration)
{
    timespec value{};
    value.tv_sec = static_cast<time_t>(duration.count() / 1000);
    value.tv_nsec = static_cast<long>((duration.count() % 1000) * 1000000);
    return value;
}

}  // namespace

PeriodicTick::PeriodicTick(std::chrono::milliseconds period)
    : period_(period)
    , descriptor_(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK))
{
}

PeriodicTick::~PeriodicTick()
{
    if (descriptor_ >= 0)
        close(descriptor_);
}

bool PeriodicTick::Start()
{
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
    std::uint64_t expirations = 0;
    ssize_t got;
    while ((got = read(descriptor_, &expirations, sizeof expirations)) < 0 && errno == EINTR) {
    }
    return got == static_cast<ssize_t>(sizeof expirations);
}
