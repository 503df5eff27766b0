// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "port_watch.h"

#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace host {

// A PortWatch served by the Qt event loop of the thread that makes it (a window's): its
// descriptors on socket notifiers, its rescans on a timer. `on_change` runs on that thread each
// time the table has changed.
class PortWatchOnEventLoop {
public:
    explicit PortWatchOnEventLoop(std::function<void()> on_change);
    ~PortWatchOnEventLoop();
    PortWatchOnEventLoop(const PortWatchOnEventLoop&) = delete;
    PortWatchOnEventLoop& operator=(const PortWatchOnEventLoop&) = delete;

    const std::vector<SerialPortEntry>& Ports() const { return watch_.Ports(); }
    // Takes in what has happened now rather than when the event loop next turns; on_change runs
    // when the table changed. For owners that act on a tick of their own.
    void Serve();
    // Runs on_change once more after `delay`, changed or not: for an owner that found its device
    // not yet ready (its permissions being set, another program probing it).
    void CallAgainAfter(std::chrono::milliseconds delay);
    // Stops calling on_change, at once; safe from within it. The object can then go whenever the
    // owner likes (not from within on_change: the notifier or timer that called it is its own).
    void Disarm();

private:
    bool armed_ = true;
    PortWatch watch_;
    std::function<void()> on_change_;
    std::vector<std::unique_ptr<QSocketNotifier>> notifiers_;
    QTimer rescan_;
    QTimer again_;
};

}  // namespace host
