// SPDX-License-Identifier: GPL-3.0-or-later
#include "answer_paint_hold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimerEvent>
#include <QWidget>

AnswerPaintHold::AnswerPaintHold(QWidget* window, std::chrono::milliseconds longest)
    : QObject(window)
    , m_window(window)
    , m_longestMilliseconds(static_cast<int>(longest.count()))
{
    window->installEventFilter(this);
}

void AnswerPaintHold::Hold()
{
    m_timer.start(m_longestMilliseconds, Qt::PreciseTimer, this);
}

void AnswerPaintHold::Release()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    if (!m_updateHeld)
        return;
    m_updateHeld = false;
    // The window asked once and waits for this request; further changes did not ask again.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(m_window, &request);
}

bool AnswerPaintHold::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::UpdateRequest && m_timer.isActive()) {
        m_updateHeld = true;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void AnswerPaintHold::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer.timerId())
        return QObject::timerEvent(event);
    Release();
}
