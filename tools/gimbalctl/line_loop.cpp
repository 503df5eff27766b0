// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_loop.h"

#include "interrupt_signals.h"
#include "serial_device.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

using namespace host;

namespace gimbalctl {

// Runs a session on a serial descriptor with steady-clock time, bounded writes and poll, and turns
// errno and poll results into the outcomes the driver loop acts on. Writes and waits both check
// the interrupt flag first and also watch the interrupt descriptor, so a signal counts whether it
// came before or during the call. Once the device is found gone, device_left_ stays set for the
// life of the object.
SerialLine::SerialLine(int device, std::chrono::milliseconds write_limit)
    : device_(device)
    , write_limit_(std::min(write_limit, std::chrono::milliseconds(kSerialWriteDeadlineMs)))
{}

LineTime SerialLine::Now()
{
    return std::chrono::duration_cast<LineTime>(std::chrono::steady_clock::now().time_since_epoch());
}

Line::Sent SerialLine::Write(std::span<const std::uint8_t> bytes, std::optional<LineTime> until)
{
    if (InterruptArrived())
        return Sent::Interrupted;
    auto allowed = write_limit_;
    // A deadline already past gives 0 instead of a negative time, and a distant one is cut to the
    // limit: 300 ms left under a limit of 200 gives 200.
    if (until)
        allowed = std::clamp(*until - Now(), LineTime{0}, allowed);
    if (WriteAllToSerialDevice(device_, bytes, InterruptEvent(), static_cast<int>(allowed.count())))
        return Sent::All;
    switch (errno) {
    case EINTR:
        return Sent::Interrupted;
    case ETIMEDOUT:
        return Sent::TimedOut;
    case EIO:
    case ENXIO:
        device_left_ = true;
        return Sent::Failed;
    default:
        return Sent::Failed;
    }
}

Line::Wait SerialLine::WaitForBytes(LineTime until, std::vector<std::uint8_t>& received)
{
    if (InterruptArrived())
        return Wait::Interrupted;
    // A negative descriptor is ignored by poll: without the event a signal still ends the wait
    // with EINTR.
    pollfd waits[2] = {{device_, POLLIN, 0}, {InterruptEvent(), POLLIN, 0}};
    const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(until - Now()).count();
    // A tick that is already due makes the difference negative, which poll would take as waiting
    // without end.
    const int ready = poll(waits, 2, static_cast<int>(std::max<long long>(0, timeout)));
    if (ready < 0) {
        if (errno != EINTR)
            return DeviceGone();
        // Another signal only cuts the wait short; the driver then loops and waits for what is
        // left.
        return InterruptArrived() ? Wait::Interrupted : Wait::TimedOut;
    }
    if (waits[1].revents != 0)
        return Wait::Interrupted;
    if (ready == 0)
        return Wait::TimedOut;
    const short device = waits[0].revents;
    // A hang-up with bytes still waiting is not the end yet: they are read first.
    if ((device & (POLLERR | POLLNVAL)) != 0 || ((device & POLLHUP) != 0 && (device & POLLIN) == 0))
        return DeviceGone();
    std::uint8_t chunk[4096];
    const ssize_t got = read(device_, chunk, sizeof chunk);
    if (got > 0) {
        received.insert(received.end(), chunk, chunk + got);
        return Wait::Received;
    }
    // Reading nothing after poll reported the device means end of file; the three errno values
    // only mean trying again later.
    if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
        return DeviceGone();
    return Wait::TimedOut;
}

Line::Wait SerialLine::DeviceGone()
{
    device_left_ = true;
    return Wait::Failed;
}

LineRunResult RunLineSession(int device, LineSession& session, std::optional<std::chrono::milliseconds> limit,
                             std::chrono::milliseconds write_limit, const std::function<void()>& after_step)
{
    SerialLine line(device, write_limit);
    return RunLineSession(line, session, limit, after_step);
}

}  // namespace gimbalctl
