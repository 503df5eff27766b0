// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_loop.h"

#include "serial_device.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <unistd.h>

using namespace host;

namespace gimbalctl {

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void OnSignal(int)
{
    g_interrupted = 1;
}

}  // namespace

void InterruptLineSessionsOnSignals()
{
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

LineTime SerialLine::Now()
{
    return std::chrono::duration_cast<LineTime>(std::chrono::steady_clock::now().time_since_epoch());
}

bool SerialLine::Write(std::span<const std::uint8_t> bytes)
{
    return WriteAllToSerialDevice(device_, bytes);
}

Line::Wait SerialLine::WaitForBytes(LineTime until, std::vector<std::uint8_t>& received)
{
    if (g_interrupted)
        return Wait::Interrupted;
    pollfd wait{device_, POLLIN, 0};
    const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(until - Now()).count();
    const int ready = poll(&wait, 1, static_cast<int>(std::max<long long>(0, timeout)));
    if (ready < 0) {
        if (errno != EINTR)
            return Wait::Failed;
        return g_interrupted ? Wait::Interrupted : Wait::TimedOut;
    }
    if (ready == 0)
        return Wait::TimedOut;
    if ((wait.revents & (POLLERR | POLLNVAL)) != 0 || ((wait.revents & POLLHUP) != 0 && (wait.revents & POLLIN) == 0))
        return Wait::Failed;
    std::uint8_t chunk[4096];
    const ssize_t got = read(device_, chunk, sizeof chunk);
    if (got > 0) {
        received.insert(received.end(), chunk, chunk + got);
        return Wait::Received;
    }
    if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
        return Wait::Failed;
    return Wait::TimedOut;
}

LineRunResult RunLineSession(int device, LineSession& session, std::optional<std::chrono::milliseconds> limit,
                             const std::function<void()>& after_step)
{
    SerialLine line(device);
    return RunLineSession(line, session, limit, after_step);
}

}  // namespace gimbalctl
