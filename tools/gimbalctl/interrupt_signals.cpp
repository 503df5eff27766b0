// SPDX-License-Identifier: GPL-3.0-or-later
#include "interrupt_signals.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <initializer_list>
#include <sys/eventfd.h>
#include <unistd.h>

namespace gimbalctl {

namespace {

int g_event = -1;
volatile std::sig_atomic_t g_arrived = 0;

// Only async-signal-safe calls: the event is never read, so one write keeps it readable.
void OnSignal(int)
{
    const int saved = errno;
    g_arrived = 1;
    const std::uint64_t one = 1;
    const ssize_t ignored = write(g_event, &one, sizeof one);
    static_cast<void>(ignored);
    errno = saved;
}

}  // namespace

void CatchInterruptSignals()
{
    if (g_event < 0)
        g_event = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // A signal ignored from the start stays ignored: nohup, or a shell's background job.
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
}

int InterruptEvent()
{
    return g_event;
}

bool InterruptArrived()
{
    return g_arrived != 0;
}

}  // namespace gimbalctl
