// SPDX-License-Identifier: GPL-3.0-or-later
#include "answer_paint_hold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimerEvent>
#include <QWidget>

// Filters the window's events and swallows its update requests while a timer runs. Hold starts the
// timer; Release, called directly or when the time is up, stops it and sends one request in place
// of those swallowed. If none was swallowed, nothing is sent.
AnswerPaintHold::AnswerPaintHold(QWidget* window, std::chrono::milliseconds longest)
    : QObject(window)
    , window_(window)
    , longest_milliseconds_(static_cast<int>(longest.count()))
{
    window->installEventFilter(this);
}

void AnswerPaintHold::Hold()
{
    timer_.start(longest_milliseconds_, Qt::PreciseTimer, this);
}

void AnswerPaintHold::Release()
{
    if (!timer_.isActive())
        return;
    // Must stop before the request is sent, or eventFilter would swallow that request too.
    timer_.stop();
    if (!update_held_)
        return;
    update_held_ = false;
    // The window asked once and waits for this request; further changes did not ask again.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window_, &request);
}

bool AnswerPaintHold::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::UpdateRequest && timer_.isActive()) {
        update_held_ = true;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void AnswerPaintHold::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timer_.timerId())
        return QObject::timerEvent(event);
    Release();
}
