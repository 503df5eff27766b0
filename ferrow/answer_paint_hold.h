// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBasicTimer>
#include <QObject>

#include <chrono>

class QWidget;

// Holds a window's screen update after a tick until the gimbal's answer has come, so that what
// the tick wrote and what the answer brings reach the screen in one paint rather than two, each
// waking the display server. The answer is painted as soon as it is handled; without an answer
// the held update goes out after a short wait. Nothing written is lost meanwhile: the window's
// dirty region keeps it.
//
// Window thread only. A child of the window.
class AnswerPaintHold : public QObject {
public:
    AnswerPaintHold(QWidget* window, std::chrono::milliseconds longest);

    // The tick has sent its frame: updates wait for Release, at most `longest`.
    void Hold();
    // The answer has been handled: a held update goes out now.
    void Release();
    bool IsHolding() const { return timer_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QWidget* window_;
    int longest_milliseconds_;
    QBasicTimer timer_;
    bool update_held_ = false;
};
