// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_loop.h"

#include "serial_device.h"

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

LineTime Now()
{
    return std::chrono::duration_cast<LineTime>(std::chrono::steady_clock::now().time_since_epoch());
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

LineRunResult RunLineSession(int device, LineSession& session, std::optional<std::chrono::milliseconds> limit,
                             const std::function<void()>& after_step)
{
    const LineTime start = Now();
    LineTime next_tick = start;
    std::uint8_t chunk[4096];
    for (;;) {
        if (g_interrupted)
            return LineRunResult::Interrupted;
        LineTime now = Now();
        if (now >= next_tick) {
            if (!WriteAllToSerialDevice(device, session.Tick(now)))
                return LineRunResult::LineFailed;
            // A late loop does not send a burst of frames to catch up.
            next_tick = std::max(next_tick + session.TickPeriod(), now);
            if (after_step)
                after_step();
        }
        if (session.Finished())
            return LineRunResult::Finished;
        if (limit && now - start >= *limit)
            return LineRunResult::TimedOut;
        pollfd wait{device, POLLIN, 0};
        const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(next_tick - Now()).count();
        const int ready = poll(&wait, 1, static_cast<int>(std::max<long long>(0, timeout)));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return LineRunResult::LineFailed;
        }
        if (ready == 0)
            continue;
        if ((wait.revents & (POLLERR | POLLNVAL)) != 0 || ((wait.revents & POLLHUP) != 0 && (wait.revents & POLLIN) == 0))
            return LineRunResult::LineFailed;
        const ssize_t got = read(device, chunk, sizeof chunk);
        if (got > 0) {
            session.Receive(std::span<const std::uint8_t>(chunk, static_cast<std::size_t>(got)), Now());
            if (after_step)
                after_step();
            if (session.Finished())
                return LineRunResult::Finished;
        } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            return LineRunResult::LineFailed;
        }
    }
}

} // namespace gimbalctl
