// SPDX-License-Identifier: GPL-3.0-or-later
// A plot's value axis: the extremes of the shown samples (gaps passed over), when a scrolling
// automatic axis is fitted again, and dragging and zooming by hand within limits.
#include "value_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace gimbal;

namespace {

TEST(ValueAxisTest, ExtremesPassOverGapsAndSpanBothParts)
{
    const double gap = std::numeric_limits<double>::quiet_NaN();
    const std::vector<PlotSample> first{{0.0, 3.0}, {0.1, gap}, {0.2, -2.0}};
    const std::vector<PlotSample> second{{0.3, 7.5}, {0.4, gap}};
    ValueExtremes extremes;
    EXPECT_FALSE(extremes.Any());
    // The low comes from the first part and the high from the second, so both have to be read. NaN
    // marks a gap and must not reach either extreme.
    extremes.Take({first, second});
    EXPECT_TRUE(extremes.Any());
    EXPECT_EQ(extremes.low, -2.0);
    EXPECT_EQ(extremes.high, 7.5);

    // Gaps alone count as no samples at all, the same as an empty part.
    const std::vector<PlotSample> gaps_only{{0.0, gap}};
    ValueExtremes none;
    none.Take({gaps_only, {}});
    EXPECT_FALSE(none.Any());
}

TEST(ValueAxisTest, AScrollingAxisIsFittedWhenValuesLeaveItOrItsTimeHasCome)
{
    const ValueRange range{-10.0, 10.0};
    const auto values = [](double low, double high) {
        ValueExtremes extremes;
        extremes.low = low;
        extremes.high = high;
        return extremes;
    };
    // The last argument is the time since the axis was fitted. 0.5 is still short of
    // kRefitSeconds, so here the values alone decide.
    EXPECT_FALSE(RefitDue(range, values(-5.0, 5.0), 0.5));
    EXPECT_TRUE(RefitDue(range, values(-5.0, 11.0), 0.5));
    // A value outside the range makes the fit due at once, even with no time passed.
    EXPECT_TRUE(RefitDue(range, values(-12.0, 0.0), 0.0));
    EXPECT_TRUE(RefitDue(range, values(-5.0, 5.0), kRefitSeconds));
    EXPECT_FALSE(RefitDue(range, ValueExtremes{}, 0.9));
}

TEST(ValueAxisTest, DraggingMovesTheValuesWithThePointer)
{
    // 101 pixels high: 100 steps of 0.2 over a span of 20.
    const ValueRange dragged = DraggedRange({-10.0, 10.0}, 25, 101);
    // 25 pixels of 0.2 move both ends up by 5, and the span stays 20.
    EXPECT_NEAR(dragged.lower, -5.0, 1e-12);
    EXPECT_NEAR(dragged.upper, 15.0, 1e-12);
    // The span of 2e308 overflows a double to infinity, so no step per pixel can be computed and
    // the range comes back unchanged.
    const ValueRange huge{-1e308, 1e308};
    EXPECT_EQ(DraggedRange(huge, 1000, 10), huge);
}

TEST(ValueAxisTest, ZoomingKeepsTheValueUnderThePointerWithinLimits)
{
    // The fraction is measured from the lower end: 0.25 holds the value 25. The 25 below it and
    // the 75 above it are halved, which gives 25 - 12.5 and 25 + 37.5.
    const ValueRange zoomed = ZoomedRange({0.0, 100.0}, 0.5, 0.25);
    EXPECT_NEAR(zoomed.lower, 12.5, 1e-12);
    EXPECT_NEAR(zoomed.upper, 62.5, 1e-12);

    // Zooming about the middle keeps the range centred on 0, where doubles are fine enough to hold
    // a very narrow span.
    ValueRange range{-1.0, 1.0};
    for (int step = 0; step < 400; ++step)
        range = ZoomedRange(range, 0.85, 0.5);
    EXPECT_NEAR(range.upper - range.lower, kNarrowestValueSpan, 1e-15);
    EXPECT_TRUE(range.Valid());
    for (int step = 0; step < 400; ++step)
        range = ZoomedRange(range, 1.0 / 0.85, 0.5);
    EXPECT_NEAR(range.upper - range.lower, kWidestValueSpan, 1.0);
}

}  // namespace
