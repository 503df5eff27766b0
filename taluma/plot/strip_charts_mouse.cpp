// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse over the strip charts: pointing reports the position and moves nothing; while
// paused, a drag moves the time axis (and a manual value axis) and the wheel zooms about the
// pointer.
#include "strip_charts.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

using namespace gimbal;

namespace {

// Share of the shown values a wheel step zooms.
constexpr double kZoomStep = 0.85;

}  // namespace

void StripCharts::mousePressEvent(QMouseEvent* event)
{
    if (!interactive_ || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    dragging_ = true;
    drag_from_ = event->pos();
    drag_band_ = BandAt(event->pos().y());
}

void StripCharts::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_) {
        if (OverPlots(event->pos().x()))
            emit PointedAt(event->pos().x());
        else
            emit PointerLeft();
        return;
    }
    const QPoint moved = event->pos() - drag_from_;
    drag_from_ = event->pos();
    view_ = Dragged(view_, moved.x());
    Band& band = bands_[drag_band_];
    if (!automatic_range_ && moved.y() != 0)
        band.range = DraggedRange(band.range, moved.y(), band.plot.height());
    FitRanges();
    update();
}

void StripCharts::mouseReleaseEvent(QMouseEvent* event)
{
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

void StripCharts::leaveEvent(QEvent* event)
{
    emit PointerLeft();
    QWidget::leaveEvent(event);
}

void StripCharts::wheelEvent(QWheelEvent* event)
{
    if (!interactive_ || event->angleDelta().y() == 0)
        return QWidget::wheelEvent(event);
    const double factor = event->angleDelta().y() > 0 ? kZoomStep : 1.0 / kZoomStep;
    const QPoint at = event->position().toPoint();
    if ((event->modifiers() & Qt::ControlModifier) && !automatic_range_) {
        Band& band = bands_[BandAt(at.y())];
        const double share = double(band.plot.bottom() - at.y()) / std::max(1, band.plot.height() - 1);
        band.range = ZoomedRange(band.range, factor, share);
        UpdateBand(BandAt(at.y()));
        return;
    }
    view_ = ZoomedAbout(view_, factor, std::clamp(at.x(), plot_left_, plot_right_) - plot_left_);
    FitRanges();
    update();
}
