// SPDX-License-Identifier: GPL-3.0-or-later
// Where the strip charts' titles, plots and labels lie.
#include "strip_charts.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

constexpr int kGap = 4;

}  // namespace

// Each band: its title's line, its plot, and half a line beneath for the lowest value label.
// The time labels beneath the last band reach half a label beyond the plots' right edge, so that
// the newest tick's label is never cut.
void StripCharts::LayOut()
{
    const QFontMetrics metrics = fontMetrics();
    line_height_ = metrics.height();
    const int line = line_height_;
    time_label_reach_ = metrics.horizontalAdvance(QStringLiteral("000000.00"));
    plot_left_ = metrics.horizontalAdvance(QStringLiteral("-00000.0")) + 2 * kGap;
    plot_right_ = std::max(plot_left_ + 1, width() - 1 - std::max(2 * kGap, time_label_reach_ / 2 + 1));
    view_.width = PlotWidth();
    const int bands = static_cast<int>(bands_.size());
    const int gap_below = line / 2;
    const int plot_height =
        std::max(kPlotHeightLeast, (height() - 2 * line - bands * (line + gap_below) - kGap) / std::max(1, bands));
    int top = 0;
    for (Band& band : bands_) {
        band.title_area = QRect(plot_left_, top, plot_right_ - plot_left_ + 1, line);
        band.plot = QRect(QPoint(plot_left_, top + line), QPoint(plot_right_, top + line + plot_height - 1));
        band.gap_below = gap_below;
        band.step_height = -1;
        top = band.plot.bottom() + 1 + gap_below;
    }
    time_labels_ = QRect(QPoint(plot_left_, top + 1), QPoint(width() - 1, top + 1 + line));
}

std::size_t StripCharts::BandAt(int y) const
{
    for (std::size_t group = 0; group < bands_.size(); ++group) {
        if (y <= bands_[group].plot.bottom() + bands_[group].gap_below)
            return group;
    }
    return bands_.size() - 1;
}
