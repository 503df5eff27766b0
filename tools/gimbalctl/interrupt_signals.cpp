// SPDX-License-Identifier: GPL-3.0-or-later
#include "interrupt_signals.h"

#include "termination_signal_event.h"

#include <poll.h>
#include <sys/eventfd.h>

namespace gimbalctl {

namespace {

// Never read, so one signal keeps it readable.
int g_event = -1;

}  // namespace

void CatchInterruptSignals()
{
    if (g_event < 0)
        g_event = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    host::CatchTerminationSignals(g_event, host::AfterFirstSignal::KeepCatching);
}

int InterruptEvent()
{
    return g_event;
}

bool InterruptArrived()
{
    pollfd event{g_event, POLLIN, 0};
    return g_event >= 0 && poll(&event, 1, 0) > 0;
}

}  // namespace gimbalctl
