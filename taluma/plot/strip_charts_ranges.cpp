// SPDX-License-Identifier: GPL-3.0-or-later
// The strip charts' value axes: fitted to the shown values, refitted while scrolling, and the
// steps of the ticks on both axes.
#include "strip_charts.h"

#include <algorithm>

using namespace gimbal;

ValueExtremes StripCharts::Extremes(std::size_t group, double first_seconds, double last_seconds) const
{
    ValueExtremes extremes;
    for (std::size_t curve = 0; curve < curves_.size(); ++curve) {
        if (curves_[curve].group == group && shown_[curve])
            extremes.Take(history_.Signal(curve).Between(first_seconds, last_seconds));
    }
    return extremes;
}

bool StripCharts::FitRange(std::size_t group)
{
    const ValueExtremes extremes = Extremes(group, FirstShown(), LastShown());
    const ValueRange followed = FollowValueRange(bands_[group].range, extremes.low, extremes.high);
    const bool changed = followed != bands_[group].range;
    bands_[group].range = followed;
    return changed;
}

bool StripCharts::FitRanges()
{
    if (!automatic_range_)
        return false;
    bool changed = false;
    for (std::size_t group = 0; group < bands_.size(); ++group)
        changed = FitRange(group) || changed;
    return changed;
}

void StripCharts::RefitWhileScrolling(double new_from)
{
    const double since_fit = view_.columns.StartOf(view_.right_column - fitted_column_);
    const bool all_due = since_fit >= kRefitSeconds;
    for (std::size_t group = 0; group < bands_.size(); ++group) {
        if (RefitDue(bands_[group].range, Extremes(group, new_from, LastShown()), since_fit))
            rescaled_[group] = FitRange(group);
    }
    if (all_due)
        fitted_column_ = view_.right_column;
}

// Up to three value ticks, as many as the plot's height leaves room for. The steps are worked
// out again only when what they depend on changed: every paint asks for them.
double StripCharts::ValueStep(Band& band)
{
    if (band.step_height != band.plot.height() || band.step_range != band.range) {
        const int parts = std::clamp(band.plot.height() * 2 / (3 * line_height_), 1, 3);
        band.value_step = NiceStep(band.range.upper - band.range.lower, parts);
        band.step_range = band.range;
        band.step_height = band.plot.height();
    }
    return band.value_step;
}

double StripCharts::TimeStep()
{
    const int width = PlotWidth();
    if (time_step_per_column_ != view_.columns.seconds_per_column || time_step_width_ != width) {
        time_step_ = NiceStep(view_.columns.seconds_per_column * width, 5);
        time_step_per_column_ = view_.columns.seconds_per_column;
        time_step_width_ = width;
    }
    return time_step_;
}
