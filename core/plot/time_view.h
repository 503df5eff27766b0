// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot_scale.h"

#include <cstdint>

namespace gimbal {

// The time axis of a plot `width` columns wide whose last shown column is right_column. Offsets
// count the columns from the plot's left edge (0) to its right edge (width - 1).
struct TimeView {
    TimeColumns columns;
    std::int64_t right_column = 0;
    int width = 1;

    std::int64_t ColumnAtOffset(int offset) const { return right_column - (width - 1 - offset); }
    // The column's offset, held within a few screens of the plot however far away the column is,
    // so that pixel arithmetic on it cannot overflow.
    int OffsetOf(std::int64_t column) const;
    int OffsetOf(double seconds) const { return OffsetOf(columns.ColumnOf(seconds)); }
    double FirstShown() const { return columns.StartOf(ColumnAtOffset(0)); }
    double LastShown() const { return columns.StartOf(right_column + 1); }
    // The time in the middle of the column at the offset.
    double TimeAt(int offset) const;
    double ShownSeconds() const { return columns.seconds_per_column * width; }
};

// The zoom's limits: the shortest and the longest time a plot shows.
inline constexpr double kShortestShownSeconds = 0.05;
inline constexpr double kLongestShownSeconds = 3600.0;

// The newest window_seconds up to now over `width` columns. The column now falls in is not
// complete yet, so the last shown column is the one before it.
TimeView FollowingView(double now_seconds, double window_seconds, int width);

// The view zoomed by factor (below 1 shows less time) about the column at the offset: the time in
// the middle of that column stays within that column. The shown time stays within the limits.
TimeView ZoomedAbout(const TimeView& view, double factor, int offset);

// The view moved by `columns` columns (positive: the curves move right, earlier times come in).
TimeView Dragged(const TimeView& view, int columns);

}  // namespace gimbal
