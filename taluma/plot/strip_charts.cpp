// SPDX-License-Identifier: GPL-3.0-or-later
// The strip charts' time axis and public face: following the clock, zooming, the shown curves,
// the cursor, and where a value is drawn.
#include "strip_charts.h"

#include <QEvent>
#include <QHelpEvent>
#include <QResizeEvent>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace gimbal;

namespace {

// A long window moves a pixel or so between two refreshes: it waits for two, and is scrolled
// half as often.
constexpr std::int64_t kLeastScrollColumns = 2;

}  // namespace

StripCharts::StripCharts(const TelemetryHistory& history, std::vector<Group> groups, std::vector<Curve> curves,
                         QWidget* parent)
    : QWidget(parent)
    , history_(history)
    , curves_(std::move(curves))
    , shown_(curves_.size(), true)
    , cursor_seconds_(std::numeric_limits<double>::quiet_NaN())
{
    for (Group& group : groups) {
        Band band;
        band.title = std::move(group.title);
        band.tool_tip = std::move(group.tool_tip);
        band.range = {-1.0, 1.0};
        bands_.push_back(std::move(band));
    }
    rescaled_.resize(bands_.size());
    // Every pixel is painted, so scrolling can move them in the backing store.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    LayOut();
    const int line = fontMetrics().height();
    setMinimumSize(240, static_cast<int>(bands_.size()) * (kPlotHeightLeast + line + line / 2) + 2 * line);
}

void StripCharts::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The scale and the time at the right edge stay: what was shown stays where it was.
    LayOut();
    update();
}

void StripCharts::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        time_label_cache_.Clear();
        LayOut();
        update();
    }
}

bool StripCharts::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        for (const Band& band : bands_) {
            if (band.title_area.contains(help->pos()) && !band.tool_tip.isEmpty()) {
                QToolTip::showText(help->globalPos(), band.tool_tip, this, band.title_area);
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void StripCharts::Follow(double now_seconds, double window_seconds)
{
    const TimeView next = FollowingView(now_seconds, window_seconds, PlotWidth());
    const bool everything =
        next.columns.seconds_per_column != view_.columns.seconds_per_column || window_seconds != window_seconds_;
    window_seconds_ = window_seconds;
    const std::int64_t moved = next.right_column - view_.right_column;
    if (!everything && moved >= 0 && moved < kLeastScrollColumns)
        return;
    const double new_from = view_.LastShown();
    view_ = next;
    std::fill(rescaled_.begin(), rescaled_.end(), false);
    if (everything || moved < 0 || moved >= PlotWidth()) {
        fitted_column_ = view_.right_column;
        FitRanges();
        update();
        return;
    }
    if (automatic_range_)
        RefitWhileScrolling(new_from);
    ScrollBy(moved);
}

void StripCharts::ZoomTime(double factor, double about_seconds)
{
    view_ = ZoomedAbout(view_, factor, std::clamp(XAt(about_seconds), plot_left_, plot_right_) - plot_left_);
    FitRanges();
    update();
}

void StripCharts::SetCurveShown(std::size_t curve, bool shown)
{
    shown_[curve] = shown;
    FitRanges();
    update();
}

void StripCharts::SetAutomaticRange(bool automatic)
{
    automatic_range_ = automatic;
    if (FitRanges())
        update();
}

void StripCharts::SetCursor(double seconds)
{
    if (seconds == cursor_seconds_ || (std::isnan(seconds) && std::isnan(cursor_seconds_)))
        return;
    // Only the columns of the old and the new line are drawn again.
    if (!std::isnan(cursor_seconds_))
        UpdateColumn(XAt(cursor_seconds_));
    cursor_seconds_ = seconds;
    if (!std::isnan(cursor_seconds_))
        UpdateColumn(XAt(cursor_seconds_));
}

QPoint StripCharts::PointOf(std::size_t curve, double seconds, double value) const
{
    return {XAt(seconds), YOf(bands_[curves_[curve].group], value)};
}

int StripCharts::YOf(const Band& band, double value) const
{
    const double share = (value - band.range.lower) / (band.range.upper - band.range.lower);
    // Far outside values still give coordinates the painter clips safely.
    const double y = band.plot.bottom() - std::clamp(share, -10.0, 11.0) * (band.plot.height() - 1);
    return static_cast<int>(std::lround(y));
}
