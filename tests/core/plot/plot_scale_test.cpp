// SPDX-License-Identifier: GPL-3.0-or-later
// A plot's scales: round tick steps, the ticks between two values, the value range an automatic
// axis follows (steady while the curves move inside it), and the pixel columns of the time axis.
#include "plot_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace gimbal;

namespace {

// Checks the arithmetic behind a plot's axes with tables of inputs and expected results. NiceStep
// picks a tick distance, TicksBetween lays out its multiples and DecimalsForStep says how many
// digits their labels need. FollowValueRange takes the range shown so far and the new extremes and
// returns the next range, while TimeColumns maps a time to a column number and back.
TEST(PlotScaleTest, NiceStepsAreOneTwoOrFiveTimesAPowerOfTen)
{
    struct Case {
        double span;
        int parts;
        double step;
    };
    // The step is a round number near span / parts and may lie on either side of it: 30 / 5 = 6
    // gives 5, 60 / 5 = 12 gives 10, but 7 / 1 = 7 gives 10. A span of zero or below gives 1.
    const Case cases[] = {
        {5.0, 5, 1.0},   {10.0, 5, 2.0},    {30.0, 5, 5.0}, {60.0, 5, 10.0}, {1.0, 4, 0.2},
        {0.07, 4, 0.02}, {800.0, 4, 200.0}, {7.0, 1, 10.0}, {0.0, 4, 1.0},   {-3.0, 4, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(NiceStep(c.span, c.parts), c.step) << c.span << " in " << c.parts;
}

TEST(PlotScaleTest, TicksAreTheStepsMultiplesWithinTheRange)
{
    EXPECT_EQ(TicksBetween(-1.0, 1.0, 0.5), (std::vector<double>{-1.0, -0.5, 0.0, 0.5, 1.0}));
    // Ticks are multiples counted from zero, not from the lower end: 121.3 is followed by 122, not
    // 123.3. With both ends on a multiple, as in the case above, both get a tick.
    EXPECT_EQ(TicksBetween(121.3, 127.9, 2.0), (std::vector<double>{122.0, 124.0, 126.0}));
    EXPECT_EQ(TicksBetween(0.3, 0.7, 1.0), std::vector<double>{});
    // A range the step cannot cut into a drawable number of ticks gives none.
    EXPECT_EQ(TicksBetween(0.0, 1e9, 1.0), std::vector<double>{});
    EXPECT_EQ(TicksBetween(1.0, 0.0, 1.0), std::vector<double>{});
}

TEST(PlotScaleTest, DecimalsTellTicksApart)
{
    EXPECT_EQ(DecimalsForStep(10.0), 0);
    EXPECT_EQ(DecimalsForStep(1.0), 0);
    EXPECT_EQ(DecimalsForStep(0.5), 1);
    EXPECT_EQ(DecimalsForStep(0.2), 1);
    EXPECT_EQ(DecimalsForStep(0.1), 1);
    EXPECT_EQ(DecimalsForStep(0.05), 2);
}

TEST(PlotScaleTest, TheAutomaticRangeStandsStillWhileTheValuesMoveWithinIt)
{
    struct Case {
        const char* what;
        ValueRange current;
        double low;
        double high;
        ValueRange expected;
    };
    // An empty range means nothing has been shown yet, and low above high means there are no
    // values. A value outside refits both ends: -11 moves the lower end to -15 and also brings the
    // upper one from 15 to 10. Values of 1 to 2 fill only 1 of the 25 units shown, so the range
    // closes in on them.
    const Case cases[] = {
        {"first values", {}, -8.0, 9.0, {-10.0, 15.0}},
        {"values inside, filling enough", {-10.0, 15.0}, -5.0, 5.0, {-10.0, 15.0}},
        {"a value above", {-10.0, 15.0}, -5.0, 16.0, {-10.0, 20.0}},
        {"a value below", {-10.0, 15.0}, -11.0, 5.0, {-15.0, 10.0}},
        {"values shrunk to a corner", {-10.0, 15.0}, 1.0, 2.0, {0.5, 2.5}},
        {"a flat curve", {}, 25.0, 25.0, {24.4, 25.6}},
        {"no values keep the range", {-10.0, 15.0}, 1.0, 0.0, {-10.0, 15.0}},
        {"no values and no range", {}, 1.0, 0.0, {-1.0, 1.0}},
    };
    for (const Case& c : cases) {
        const ValueRange followed = FollowValueRange(c.current, c.low, c.high);
        EXPECT_NEAR(followed.lower, c.expected.lower, 1e-9) << c.what;
        EXPECT_NEAR(followed.upper, c.expected.upper, 1e-9) << c.what;
        // Whatever the range does, it must hold the values; the first condition skips this for the
        // cases without any.
        EXPECT_TRUE(!(c.low <= c.high) || followed.Contains(c.low, c.high)) << c.what;
    }
}

TEST(PlotScaleTest, TimeColumnsKeepTheirNumberWhateverTheClockSays)
{
    const TimeColumns columns{0.01};
    EXPECT_EQ(columns.ColumnOf(0.0), 0);
    EXPECT_EQ(columns.ColumnOf(0.0099), 0);
    EXPECT_EQ(columns.ColumnOf(0.0101), 1);
    EXPECT_EQ(columns.ColumnOf(12.345), 1234);
    EXPECT_EQ(columns.ColumnOf(-0.001), -1);
    EXPECT_DOUBLE_EQ(columns.StartOf(1234), 12.34);
    for (double seconds : {0.5, 3.25, 59.999})
        EXPECT_LE(columns.StartOf(columns.ColumnOf(seconds)), seconds);
    // Beyond what a column number holds, and not a number: the farthest columns, no overflow.
    EXPECT_EQ(columns.ColumnOf(1e300), columns.ColumnOf(1e200));
    EXPECT_EQ(columns.ColumnOf(-1e300), columns.ColumnOf(-1e200));
    EXPECT_LT(columns.ColumnOf(std::nan("")), 0);
}

}  // namespace
