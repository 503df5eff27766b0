// SPDX-License-Identifier: GPL-3.0-or-later
#include "termination_signals.h"

#include "termination_signal_event.h"

#include <QMetaObject>
#include <QObject>
#include <QSocketNotifier>

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

// Links the signals to the window's close slot through an eventfd, watched by a notifier that dies
// with its parent window.
void CloseOnTerminationSignals(QObject* window)
{
    const int event = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (event < 0)
        return;
    auto* notifier = new QSocketNotifier(event, QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window, event] {
        std::uint64_t count = 0;
        // Emptied, or the notifier would fire again; being non-blocking, the read then fails and
        // ends the loop.
        while (read(event, &count, sizeof count) > 0) {}
        QMetaObject::invokeMethod(window, "close");
    });
    QObject::connect(notifier, &QObject::destroyed, [event] {
        // Signals are given back first, while the descriptor they use is still open.
        host::RestoreTerminationSignals(event);
        close(event);
    });
    host::CatchTerminationSignals(event, host::AfterFirstSignal::RestoreFound);
}
