// SPDX-License-Identifier: GPL-3.0-or-later
// Painting the strip charts: each asked-for area with the titles, plots, curves, cursor and the
// labels that reach into it.
#include "strip_charts.h"

#include "min_max_decimation.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace gimbal;

namespace {

constexpr int kGap = 4;
// Each column drawn also draws the lines from the samples this long before it, so that a curve
// enters it from wherever its previous sample was, even where columns are shorter than frames.
constexpr double kLeadSeconds = 0.25;

}  // namespace

void StripCharts::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& area : event->region())
        PaintArea(painter, area);
}

void StripCharts::PaintArea(QPainter& painter, const QRect& area)
{
    painter.setClipRect(area);
    // Within a plot its own background is all there is beneath.
    if (std::none_of(bands_.begin(), bands_.end(), [&](const Band& band) { return band.plot.contains(area); }))
        painter.fillRect(area, palette().window());
    for (std::size_t group = 0; group < bands_.size(); ++group) {
        const Band& band = bands_[group];
        if (area.intersects(band.title_area)) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(band.title_area, Qt::AlignLeft | Qt::AlignVCenter, band.title);
        }
        PaintPlot(painter, group, area & band.plot);
        if (area.left() < plot_left_ && area.top() <= band.plot.bottom() + band.gap_below &&
            area.bottom() >= band.title_area.top())
            PaintValueLabels(painter, group);
    }
    if (area.intersects(time_labels_) || (area.left() < plot_left_ && area.bottom() >= time_labels_.top()))
        PaintTimeLabels(painter, area);
}

void StripCharts::PaintPlot(QPainter& painter, std::size_t group, const QRect& area)
{
    if (area.isEmpty())
        return;
    Band& band = bands_[group];
    const TimeColumns& columns = view_.columns;
    painter.fillRect(area, palette().base());
    const std::int64_t first_column = ColumnAt(area.left());
    const std::int64_t last_column = ColumnAt(area.right());
    // Lines along the axes are filled as one pixel wide rectangles: the same pixels as drawn lines,
    // without a line's setting up.
    QColor grid = palette().color(QPalette::Text);
    grid.setAlpha(40);
    const double value_step = ValueStep(band);
    for (double value : TicksBetween(band.range.lower, band.range.upper, value_step))
        painter.fillRect(area.left(), YOf(band, value), area.width(), 1, grid);
    const double time_step = TimeStep();
    for (double seconds :
         TicksBetween(columns.StartOf(first_column), columns.StartOf(last_column + 1) - 1e-9, time_step))
        painter.fillRect(XOf(columns.ColumnOf(seconds)), area.top(), 1, area.height(), grid);
    if (band.range.lower < 0.0 && band.range.upper > 0.0) {
        QColor zero = palette().color(QPalette::Text);
        zero.setAlpha(120);
        painter.fillRect(area.left(), YOf(band, 0.0), area.width(), 1, zero);
    }

    // The curves from a little before the area, in columns: each column's extremes in the order
    // they came, broken at every gap.
    const auto lead = static_cast<std::int64_t>(std::ceil(kLeadSeconds / columns.seconds_per_column));
    const double first_seconds = columns.StartOf(first_column - lead);
    const double last_seconds = columns.StartOf(last_column + 1);
    const auto column_count = static_cast<std::size_t>(last_column + 1 - (first_column - lead));
    for (std::size_t curve = 0; curve < curves_.size(); ++curve) {
        if (curves_[curve].group != group || !shown_[curve])
            continue;
        DecimateMinMax(history_.Signal(curve).Between(first_seconds, last_seconds), first_seconds, last_seconds,
                       column_count, reduced_);
        // Drawn column by column, each as a vertical run over the values the curve passes in it:
        // a column then looks the same whether it was drawn with its neighbours or alone, as
        // scrolling draws it (a clipped line would start differently at the clip's edge).
        const QColor colour = curves_[curve].colour;
        const auto run = [&](int x, double from_y, double to_y) {
            if (x < area.left() || x > area.right())
                return;
            const int top = static_cast<int>(std::lround(std::min(from_y, to_y)));
            const int bottom = static_cast<int>(std::lround(std::max(from_y, to_y)));
            painter.fillRect(x, top, 1, bottom - top + 1, colour);
        };
        bool joined = false;
        QPoint previous;
        for (const PlotSample& sample : reduced_) {
            if (std::isnan(sample.value) || sample.seconds >= last_seconds) {
                joined = false;
                continue;
            }
            const QPoint point(XOf(columns.ColumnOf(sample.seconds)), YOf(band, sample.value));
            if (!joined || point.x() == previous.x()) {
                run(point.x(), joined ? previous.y() : point.y(), point.y());
            } else {
                // The line between two samples columns apart: each column takes the stretch from
                // half a column before it to half a column after it.
                const double slope = double(point.y() - previous.y()) / (point.x() - previous.x());
                for (int x = std::max(previous.x() + 1, area.left()); x <= std::min(point.x(), area.right()); ++x) {
                    const double before = previous.y() + slope * (x - 0.5 - previous.x());
                    const double after = x == point.x() ? point.y() : previous.y() + slope * (x + 0.5 - previous.x());
                    run(x, before, after);
                }
            }
            previous = point;
            joined = true;
        }
    }

    if (!std::isnan(cursor_seconds_)) {
        const int x = XAt(cursor_seconds_);
        if (x >= area.left() && x <= area.right())
            painter.fillRect(x, area.top(), 1, area.height(), palette().color(QPalette::Text));
    }
}

// Right-aligned beside the plot, centred on their ticks. A label wider than its room is written
// shorter rather than cut.
void StripCharts::PaintValueLabels(QPainter& painter, std::size_t group)
{
    Band& band = bands_[group];
    const double step = ValueStep(band);
    const int decimals = DecimalsForStep(step);
    const int line = line_height_;
    const int room = plot_left_ - kGap;
    const QFontMetrics metrics = fontMetrics();
    painter.setPen(palette().color(QPalette::WindowText));
    for (double value : TicksBetween(band.range.lower, band.range.upper, step)) {
        QString text = QString::number(value, 'f', decimals);
        if (metrics.horizontalAdvance(text) > room)
            text = QString::number(value, 'g', 2);
        const QRect label(0, YOf(band, value) - line / 2, room, line);
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, text);
    }
}

// Each label stands centred on its tick and is drawn whole or not at all: only ticks of shown
// columns whose label lies wholly within the strip. Labels that reach into the area from either
// side are drawn too, clipped, so the parts drawn at different times meet.
void StripCharts::PaintTimeLabels(QPainter& painter, const QRect& area)
{
    painter.setPen(palette().color(QPalette::WindowText));
    if (area.left() < plot_left_)
        painter.drawText(QRect(0, time_labels_.top(), plot_left_ - kGap, time_labels_.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("s"));
    const QRect labels = area & time_labels_;
    if (labels.isEmpty())
        return;
    const double step = TimeStep();
    const int decimals = DecimalsForStep(step);
    const int reach = time_label_reach_;
    const TimeColumns& columns = view_.columns;
    painter.setClipRect(labels);
    const int top = time_labels_.top() + (time_labels_.height() - line_height_) / 2;
    const double first = columns.StartOf(ColumnAt(std::max(plot_left_, labels.left() - reach)));
    const double last = columns.StartOf(std::min(view_.right_column, ColumnAt(labels.right() + reach)) + 1) - 1e-9;
    for (double seconds : TicksBetween(first, last, step)) {
        const QImage& label = time_label_cache_.Label(*this, seconds, decimals);
        const int label_width = static_cast<int>(label.width() / label.devicePixelRatio());
        const int left = XOf(columns.ColumnOf(seconds)) - label_width / 2;
        if (left >= plot_left_ && left + label_width - 1 <= time_labels_.right())
            painter.drawImage(left, top, label);
    }
}
