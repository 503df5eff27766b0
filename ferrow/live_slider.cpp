// SPDX-License-Identifier: GPL-3.0-or-later
#include "live_slider.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace {

// Room around the knob for its smoothed edge and the focus marking some styles draw around it.
constexpr int kKnobMargin = 3;

}  // namespace

LiveSlider::LiveSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent)
{}

void LiveSlider::sliderChange(SliderChange change)
{
    if (change != SliderValueChange || painted_knob_.isNull())
        return QSlider::sliderChange(change);
    // The groove runs under the whole stretch, across the slider's depth.
    QRect changed = painted_knob_.united(KnobArea());
    if (orientation() == Qt::Horizontal) {
        changed.setTop(0);
        changed.setBottom(height() - 1);
    } else {
        changed.setLeft(0);
        changed.setRight(width() - 1);
    }
    update(changed);
}

void LiveSlider::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
    painted_knob_ = KnobArea();
}

QRect LiveSlider::KnobArea() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect knob = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    return knob.adjusted(-kKnobMargin, -kKnobMargin, kKnobMargin, kKnobMargin);
}
