// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

#include <chrono>
#include <thread>

// Serves the event loop until condition() holds or a generous deadline passes; returns the
// last value of condition(). For conditions that other threads or queued events make true.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds deadline = std::chrono::seconds(20))
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return condition();
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Serves the event loop for the whole duration: for checking that something does not happen
// meanwhile.
inline void ServeEventsFor(std::chrono::milliseconds duration)
{
    WaitUntil([] { return false; }, duration);
}
