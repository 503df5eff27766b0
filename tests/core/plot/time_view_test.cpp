// SPDX-License-Identifier: GPL-3.0-or-later
// A plot's time axis: following the clock, zooming about a column so that its time stays under it,
// within the zoom's limits, and column arithmetic that holds however far the times lie.
#include "time_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace gimbal;

namespace {

TEST(TimeViewTest, FollowingShowsTheWindowUpToTheLastCompleteColumn)
{
    // Ten seconds over 1000 columns make 0.01 s a column, and column n covers n * 0.01 up to (n +
    // 1) * 0.01. Column 5299 ends at 53.00, so it is the last one whose time has wholly passed.
    const TimeView view = FollowingView(53.0, 10.0, 1000);
    EXPECT_DOUBLE_EQ(view.columns.seconds_per_column, 0.01);
    EXPECT_EQ(view.right_column, 5299);
    EXPECT_NEAR(view.LastShown(), 53.0, 1e-9);
    EXPECT_NEAR(view.FirstShown(), 43.0, 1e-9);
    // TimeAt gives the middle of a column, half a column after FirstShown: 43.00 + 0.005.
    EXPECT_NEAR(view.TimeAt(0), 43.005, 1e-9);
    EXPECT_EQ(view.OffsetOf(52.995), 999);
    EXPECT_EQ(view.OffsetOf(43.0), 0);
}

TEST(TimeViewTest, ZoomingKeepsTheTimeUnderTheOffsetWithinAColumn)
{
    // 873 columns give a width that is no round number, and the offsets below include both edges.
    const TimeView start = FollowingView(118.0, 10.0, 873);
    for (const int offset : {0, 1, 200, 436, 871, 872}) {
        for (const double factor : {0.85, 1.0 / 0.85, 0.5, 3.0}) {
            SCOPED_TRACE(testing::Message() << "offset " << offset << ", factor " << factor);
            const double before = start.TimeAt(offset);
            const TimeView zoomed = ZoomedAbout(start, factor, offset);
            EXPECT_NEAR(zoomed.ShownSeconds(), start.ShownSeconds() * factor, 1e-9);
            // The view moves by whole columns, so the time can shift by up to one column of the
            // new width.
            EXPECT_LE(std::abs(zoomed.TimeAt(offset) - before), zoomed.columns.seconds_per_column);
            EXPECT_EQ(zoomed.OffsetOf(before), offset);
        }
    }
}

TEST(TimeViewTest, ZoomStopsAtItsLimitsAndStaysFinite)
{
    TimeView view = FollowingView(1e6, 10.0, 1200);
    for (int step = 0; step < 500; ++step)
        view = ZoomedAbout(view, 0.85, 600);
    EXPECT_NEAR(view.ShownSeconds(), kShortestShownSeconds, 1e-12);
    // Offset 600 of 1200 is the middle of a 10 s window that ends at 1e6. The shift a step may
    // cause shrinks with the columns, so the steps do not add up to a second.
    EXPECT_NEAR(view.TimeAt(600), 1e6 - 5.0, 1.0);
    for (int step = 0; step < 500; ++step)
        view = ZoomedAbout(view, 1.0 / 0.85, 600);
    EXPECT_NEAR(view.ShownSeconds(), kLongestShownSeconds, 1e-6);
    EXPECT_TRUE(std::isfinite(view.FirstShown()));
    // A factor that is no zoom at all changes nothing.
    EXPECT_NEAR(ZoomedAbout(view, 0.0, 10).ShownSeconds(), view.ShownSeconds(), 1e-9);
}

TEST(TimeViewTest, FarTimesGiveOffsetsThePainterCanTake)
{
    const TimeView view = FollowingView(10.0, 10.0, 500);
    for (const double far :
         {1e300, -1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(far);
        // 1e300 s at 0.02 s a column is far beyond an int, and converting such a double, or a NaN,
        // to int is undefined in C++. The value has to be bounded before the conversion.
        const int offset = view.OffsetOf(far);
        EXPECT_LE(std::abs(offset), 2 << 20);
    }
    // The bounded offset still lies on its own side of columns 0 to 499.
    EXPECT_GT(view.OffsetOf(1e300), 499);
    EXPECT_LT(view.OffsetOf(-1e300), 0);
}

TEST(TimeViewTest, DraggingMovesTheShownTimeByWholeColumns)
{
    const TimeView view = FollowingView(60.0, 10.0, 1000);
    // A positive drag goes back in time: 250 columns of 0.01 s take the end from 60 to 57.5 s.
    const TimeView dragged = Dragged(view, 250);
    EXPECT_NEAR(dragged.LastShown(), 57.5, 1e-9);
    EXPECT_DOUBLE_EQ(dragged.columns.seconds_per_column, view.columns.seconds_per_column);
    EXPECT_EQ(Dragged(dragged, -250).right_column, view.right_column);
}

}  // namespace
