// SPDX-License-Identifier: GPL-3.0-or-later
// What the strip charts draw again after a change: a scroll moves the drawn pixels and asks for
// the new columns only; a rescaled plot, or a moved cursor, asks for its own stretch.
#include "strip_charts.h"

#include <algorithm>
#include <cmath>

namespace {

// How long after the sample before it a sample may come (a frame carries every other page): the
// line between them is drawn when it has.
constexpr double kLateSeconds = 0.05;

}  // namespace

void StripCharts::ScrollBy(std::int64_t moved)
{
    const int columns = static_cast<int>(moved);
    // The newest columns drawn so far lacked the line towards samples that had not come yet:
    // they are drawn again beside the new ones.
    const int again =
        std::min(static_cast<int>(std::ceil(kLateSeconds / view_.columns.seconds_per_column)), PlotWidth() - 1);
    for (std::size_t group = 0; group < bands_.size(); ++group) {
        if (rescaled_[group]) {
            UpdateBand(group);
            continue;
        }
        const QRect& plot = bands_[group].plot;
        scroll(-columns, 0, plot);
        update(QRect(plot_right_ - columns - again + 1, plot.top(), again, plot.height()));
    }
    // Time labels are drawn whole or not at all: the one that scrolls to the left edge is taken
    // away there, and a new tick's label is drawn together with its left half.
    scroll(-columns, 0, time_labels_);
    const int half_label = time_label_reach_ / 2 + 1;
    update(QRect(plot_left_, time_labels_.top(), half_label + columns, time_labels_.height()));
    update(QRect(QPoint(plot_right_ - columns + 1 - half_label, time_labels_.top()), time_labels_.bottomRight()));
}

// The plot with its title and value labels, down to its lowest label's lower half.
void StripCharts::UpdateBand(std::size_t group)
{
    const Band& band = bands_[group];
    update(QRect(QPoint(0, band.title_area.top()), QPoint(width() - 1, band.plot.bottom() + band.gap_below)));
}

void StripCharts::UpdateColumn(int x)
{
    if (x < plot_left_ || x > plot_right_)
        return;
    for (const Band& band : bands_)
        update(QRect(x, band.plot.top(), 1, band.plot.height()));
}
