// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QTimer;
class QWidget;

// Lets a window bring its screen up to date at most once per refresh of the screen it is on, and
// at most 30 times a second. Frames arrive a hundred times a second and each changes a few fields
// and the attitude view; without this every frame repaints and flushes the window, more often
// than the screen shows or the eye follows.
// Changes made meanwhile are not lost: the window's dirty region keeps them, and the deferred
// update paints them all at once.
//
// A window that wakes periodically anyway names that timer as its tick: while the tick runs, a
// deferred update goes out with the first tick after the interval instead of waking the window
// once more on a timer of its own, which then only stands in for ticks that do not come.
//
// Window thread only. A child of the window, which it watches until either goes.
class RepaintPacer : public QObject {
public:
    explicit RepaintPacer(QWidget* window, QTimer* tick = nullptr);

    // Shortest time between two updates of the window's screen, in milliseconds (33 or more).
    int IntervalMilliseconds() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void OnTick();
    void ReleaseDeferredUpdate();

    QWidget* window_;
    QPointer<QTimer> tick_;
    QElapsedTimer since_update_;
    QBasicTimer deferred_;
};
