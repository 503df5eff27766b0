// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_watch_loop.h"

#include <QSocketNotifier>

namespace host {

// Runs a PortWatch inside a Qt event loop. The socket notifiers and the rescan timer lead to
// Serve, which refreshes the table, sets the timer anew and reports a change; a second timer runs
// the callback without a refresh. Disarm ends this for good, as armed_ is never set to true again.
PortWatchOnEventLoop::PortWatchOnEventLoop(std::function<void()> on_change) : on_change_(std::move(on_change))
{
    for (const int descriptor : watch_.Descriptors()) {
        auto notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] { Serve(); });
        notifiers_.push_back(std::move(notifier));
    }
    rescan_.setSingleShot(true);
    QObject::connect(&rescan_, &QTimer::timeout, [this] { Serve(); });
    again_.setSingleShot(true);
    QObject::connect(&again_, &QTimer::timeout, [this] {
        if (armed_)
            on_change_();
    });
    const std::chrono::milliseconds rescan = watch_.NextRescan();
    if (rescan.count() >= 0)
        rescan_.start(rescan);
}

PortWatchOnEventLoop::~PortWatchOnEventLoop() = default;

void PortWatchOnEventLoop::Serve()
{
    if (!armed_)
        return;
    const bool changed = watch_.Refresh();
    // The timer is set before the callback runs, so a Disarm made inside on_change_ has the last
    // word and no rescan stays pending.
    const std::chrono::milliseconds rescan = watch_.NextRescan();
    if (rescan.count() >= 0)
        rescan_.start(rescan);
    else
        rescan_.stop();
    if (changed)
        on_change_();
}

void PortWatchOnEventLoop::CallAgainAfter(std::chrono::milliseconds delay)
{
    if (armed_)
        again_.start(delay);
}

void PortWatchOnEventLoop::Disarm()
{
    armed_ = false;
    rescan_.stop();
    again_.stop();
    for (const auto& notifier : notifiers_)
        notifier->setEnabled(false);
}

}  // namespace host
