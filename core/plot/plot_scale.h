// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace gimbal {

// The values a plot spans along its value axis.
struct ValueRange {
    double lower = 0.0;
    double upper = 0.0;

    bool Valid() const { return upper > lower; }
    bool Contains(double low, double high) const { return low >= lower && high <= upper; }
    bool operator==(const ValueRange&) const = default;
};

// A round step (1, 2 or 5 times a power of ten) that cuts span into about parts pieces.
double NiceStep(double span, int parts);

// The multiples of step from lower to upper, both included.
std::vector<double> TicksBetween(double lower, double upper, double step);

// Digits after the point that tell ticks step apart.
int DecimalsForStep(double step);

// The value range an automatically ranged plot shows for values from low to high: the current one
// while it holds them and they fill at least a third of it, so that the axis stands still while
// the curves move within it; otherwise a new one around them with a margin, rounded to its ticks.
// A flat curve still gets room above and below; no values (low > high) keep the current range.
ValueRange FollowValueRange(const ValueRange& current, double low, double high);

// A scrolling time axis cut into pixel columns: column k shows the times from k to k + 1 times
// seconds_per_column. Columns are counted from the clock's zero, so a column keeps its number, and
// what is drawn in it, while the plot scrolls. Times too far for a column number to hold give the
// farthest column.
struct TimeColumns {
    double seconds_per_column = 0.01;

    std::int64_t ColumnOf(double seconds) const;
    double StartOf(std::int64_t column) const { return static_cast<double>(column) * seconds_per_column; }
};

}  // namespace gimbal
