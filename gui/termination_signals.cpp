// SPDX-License-Identifier: GPL-3.0-or-later
#include "termination_signals.h"

#include <QMetaObject>
#include <QObject>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The write end of the pipe that wakes the window's event loop. The handler may run on any
// thread, and may do no more than write to it.
std::atomic<int> g_wakeDescriptor{-1};

void WakeEventLoop(int)
{
    const int saved = errno;
    const int descriptor = g_wakeDescriptor.load();
    const char byte = 0;
    if (descriptor >= 0) {
        // A write that fails finds the pipe full: a wake-up is waiting already.
        const ssize_t written = write(descriptor, &byte, 1);
        static_cast<void>(written);
    }
    errno = saved;
}

void SetDisposition(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Once caught, each signal has its default effect again.
    action.sa_flags = handler == SIG_DFL ? 0 : SA_RESTART | SA_RESETHAND;
    for (const int signal : kTerminationSignals)
        sigaction(signal, &action, nullptr);
}

}  // namespace

void CloseOnTerminationSignals(QObject* window)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    const int readEnd = ends[0];
    const int writeEnd = ends[1];
    auto* notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window, readEnd] {
        char bytes[16];
        while (read(readEnd, bytes, sizeof bytes) > 0) {}
        QMetaObject::invokeMethod(window, "close");
    });
    QObject::connect(notifier, &QObject::destroyed, [readEnd, writeEnd] {
        int expected = writeEnd;
        if (g_wakeDescriptor.compare_exchange_strong(expected, -1))
            SetDisposition(SIG_DFL);
        close(readEnd);
        close(writeEnd);
    });
    g_wakeDescriptor.store(writeEnd);
    SetDisposition(WakeEventLoop);
}
