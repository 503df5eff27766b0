// SPDX-License-Identifier: GPL-3.0-or-later
#include "repaint_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// When the screen reports no usable rate.
constexpr double kFallbackRefreshHz = 60.0;
// Numbers that change faster cannot be read, and the attitude view moves smoothly at this rate;
// each update repaints a dozen fields and the view, the largest share of the window's work.
constexpr double kMostUpdatesPerSecond = 30.0;

}  // namespace

RepaintPacer::RepaintPacer(QWidget* window, QTimer* tick) : QObject(window), window_(window), tick_(tick)
{
    window->installEventFilter(this);
    if (tick != nullptr)
        connect(tick, &QTimer::timeout, this, &RepaintPacer::OnTick);
}

int RepaintPacer::IntervalMilliseconds() const
{
    const QScreen* screen = window_->screen();
    double rate = screen != nullptr ? screen->refreshRate() : 0.0;
    if (!(rate >= 1.0 && rate <= 1000.0))
        rate = kFallbackRefreshHz;
    rate = std::min(rate, kMostUpdatesPerSecond);
    return std::max(1, static_cast<int>(std::floor(1000.0 / rate)));
}

bool RepaintPacer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_ || event->type() != QEvent::UpdateRequest)
        return QObject::eventFilter(watched, event);
    // A deferred update is due anyway and will paint everything dirty by then.
    if (deferred_.isActive())
        return true;
    const int interval = IntervalMilliseconds();
    const qint64 elapsed = since_update_.isValid() ? since_update_.elapsed() : interval;
    if (elapsed >= interval) {
        since_update_.start();
        return false;
    }
    int wait = static_cast<int>(interval - elapsed);
    // A running tick releases the update; this timer stands in, two ticks later, for a tick that
    // has stopped.
    if (tick_ != nullptr && tick_->isActive())
        wait += 2 * tick_->interval();
    deferred_.start(wait, Qt::PreciseTimer, this);
    return true;
}

void RepaintPacer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != deferred_.timerId())
        return QObject::timerEvent(event);
    ReleaseDeferredUpdate();
}

void RepaintPacer::OnTick()
{
    if (deferred_.isActive() && since_update_.isValid() && since_update_.elapsed() >= IntervalMilliseconds())
        ReleaseDeferredUpdate();
}

void RepaintPacer::ReleaseDeferredUpdate()
{
    deferred_.stop();
    since_update_.invalidate();
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window_, &request);
}
