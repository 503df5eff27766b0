// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSlider>

// A slider whose knob follows a live value many times a second. A plain slider repaints itself
// whole on every change of value; this one repaints only the stretch between the knob's place on
// the screen and its new place, which is all that changes (the knob and the groove's filled part
// up to it). On an X display without shared memory that is also all that is sent to the server.
class LiveSlider : public QSlider {
public:
    explicit LiveSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect KnobArea() const;

    // Where the knob was last painted; empty until the first paint.
    QRect painted_knob_;
};
