// SPDX-License-Identifier: GPL-3.0-or-later
#include "time_view.h"

#include <algorithm>

namespace gimbal {

namespace {

// Further than any screen is wide, far short of what int arithmetic can take.
constexpr std::int64_t kFarthestOffset = 1 << 20;

}  // namespace

int TimeView::OffsetOf(std::int64_t column) const
{
    const std::int64_t back = std::clamp<std::int64_t>(right_column - column, -kFarthestOffset, kFarthestOffset);
    return width - 1 - static_cast<int>(back);
}

double TimeView::TimeAt(int offset) const
{
    return columns.StartOf(ColumnAtOffset(offset)) + columns.seconds_per_column / 2.0;
}

TimeView FollowingView(double now_seconds, double window_seconds, int width)
{
    TimeView view;
    view.width = std::max(1, width);
    view.columns.seconds_per_column =
        std::clamp(window_seconds, kShortestShownSeconds, kLongestShownSeconds) / view.width;
    view.right_column = view.columns.ColumnOf(now_seconds) - 1;
    return view;
}

TimeView ZoomedAbout(const TimeView& view, double factor, int offset)
{
    offset = std::clamp(offset, 0, view.width - 1);
    const double about = view.TimeAt(offset);
    TimeView zoomed = view;
    const double shown =
        std::clamp(view.ShownSeconds() * (factor > 0.0 ? factor : 1.0), kShortestShownSeconds, kLongestShownSeconds);
    zoomed.columns.seconds_per_column = shown / view.width;
    zoomed.right_column = zoomed.columns.ColumnOf(about) + (view.width - 1 - offset);
    return zoomed;
}

TimeView Dragged(const TimeView& view, int columns)
{
    TimeView dragged = view;
    dragged.right_column -= columns;
    return dragged;
}

}  // namespace gimbal
