// SPDX-License-Identifier: GPL-3.0-or-later
#include "termination_signal_event.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <unistd.h>

namespace host {

namespace {

// What each signal did before it was caught; `caught` says which ones are ours now.
struct sigaction g_found[kTerminationSignals.size()];
bool g_caught[kTerminationSignals.size()] = {};
// True once g_found holds the original actions. A further CatchTerminationSignals must not query
// them again then, or it would record our own handler as the one to give back.
bool g_catching = false;
std::atomic<int> g_event{-1};
std::atomic<bool> g_restoreAfterFirst{false};

// Only async-signal-safe calls: a write to the eventfd and sigaction.
void OnTerminationSignal(int signal)
{
    // The write can change errno, and the interrupted code may be about to read its own.
    const int saved = errno;
    const int event = g_event.load();
    if (event >= 0) {
        // An eventfd takes an eight-byte integer and adds it to its counter.
        const std::uint64_t one = 1;
        const ssize_t written = write(event, &one, sizeof one);
        static_cast<void>(written);
    }
    if (g_restoreAfterFirst.load()) {
        for (std::size_t index = 0; index < kTerminationSignals.size(); ++index) {
            // Only the signal that came is given back: after a first SIGINT, SIGTERM is still
            // caught.
            if (kTerminationSignals[index] == signal && g_caught[index])
                sigaction(signal, &g_found[index], nullptr);
        }
    }
    errno = saved;
}

}  // namespace

void CatchTerminationSignals(int event, AfterFirstSignal after)
{
    // Stored before the handlers go in, so that a signal arriving at once already finds its event.
    g_event.store(event);
    g_restoreAfterFirst.store(after == AfterFirstSignal::RestoreFound);
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = after == AfterFirstSignal::RestoreFound ? SA_RESTART : 0;
    for (std::size_t index = 0; index < kTerminationSignals.size(); ++index) {
        const int signal = kTerminationSignals[index];
        if (!g_catching) {
            g_caught[index] = sigaction(signal, nullptr, &g_found[index]) == 0 && g_found[index].sa_handler != SIG_IGN;
        }
        // g_caught stays set after the handler gives a signal back, so calling again arms that
        // signal anew.
        if (g_caught[index])
            sigaction(signal, &action, nullptr);
    }
    g_catching = true;
}

void RestoreTerminationSignals(int event)
{
    if (!g_catching || g_event.load() != event)
        return;
    for (std::size_t index = 0; index < kTerminationSignals.size(); ++index) {
        if (g_caught[index])
            sigaction(kTerminationSignals[index], &g_found[index], nullptr);
        g_caught[index] = false;
    }
    // Cleared after the loop, so a signal still caught during it reaches the event.
    g_event.store(-1);
    g_catching = false;
}

}  // namespace host
