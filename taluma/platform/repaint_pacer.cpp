#include "repaint_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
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

RepaintPacer::RepaintPacer(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

int RepaintPacer::IntervalMilliseconds() const
{
    const QScreen* screen = m_window->screen();
    double rate = screen != nullptr ? screen->refreshRate() : 0.0;
    if (!(rate >= 1.0 && rate <= 1000.0))
        rate = kFallbackRefreshHz;
    rate = std::min(rate, kMostUpdatesPerSecond);
    return std::max(1, static_cast<int>(std::floor(1000.0 / rate)));
}

bool RepaintPacer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || event->type() != QEvent::UpdateRequest)
        return QObject::eventFilter(watched, event);
    // A deferred update is due anyway and will paint everything dirty by then.
    if (m_deferred.isActive())
        return true;
    const int interval = IntervalMilliseconds();
    const qint64 elapsed = m_sinceUpdate.isValid() ? m_sinceUpdate.elapsed() : interval;
    if (elapsed >= interval) {
        m_sinceUpdate.start();
        return false;
    }
    m_deferred.start(static_cast<int>(interval - elapsed), Qt::PreciseTimer, this);
    return true;
}

void RepaintPacer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_deferred.timerId())
        return QObject::timerEvent(event);
    m_deferred.stop();
    m_sinceUpdate.invalidate();
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(m_window, &request);
}
