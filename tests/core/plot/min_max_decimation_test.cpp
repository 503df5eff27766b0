// SPDX-License-Identifier: GPL-3.0-or-later
// The reduction of a curve to its extremes per pixel column: what it keeps, in which order, and
// the gaps it must not lose.
#include "min_max_decimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace gimbal;

namespace {

// Runs DecimateMinMax on hand-made curves, on a curve split in two parts and on a long sine, and
// compares what it writes to its output vector. NaN as a value marks a gap, so Same compares gaps
// apart from numbers, and Describe prints the result when a comparison fails. Times are in
// seconds, and the window from first to last is cut into equal columns.
constexpr double kGap = std::numeric_limits<double>::quiet_NaN();

std::string Describe(const std::vector<PlotSample>& samples)
{
    std::string text;
    for (const PlotSample& sample : samples)
        text += "(" + std::to_string(sample.seconds) + ", " +
                (std::isnan(sample.value) ? "gap" : std::to_string(sample.value)) + ") ";
    return text;
}

// Compares exactly, in order, times included. NaN is unequal even to itself, so two gaps at one
// time need their own test; a gap against a number still differs.
bool Same(const std::vector<PlotSample>& left, const std::vector<PlotSample>& right)
{
    if (left.size() != right.size())
        return false;
    for (std::size_t index = 0; index < left.size(); ++index) {
        const bool both_gaps = std::isnan(left[index].value) && std::isnan(right[index].value);
        if (left[index].seconds != right[index].seconds || (!both_gaps && left[index].value != right[index].value))
            return false;
    }
    return true;
}

struct DecimationCase {
    const char* what;
    std::vector<PlotSample> samples;
    double first_seconds;
    double last_seconds;
    std::size_t columns;
    std::vector<PlotSample> expected;
};

TEST(MinMaxDecimationTest, KeepsTheExtremesOfEachColumnInTheirOrderAndEveryGap)
{
    // With a window of 0 to 1 s and two columns, a column is 0.5 s wide. In the second case the
    // samples at 0.0 to 0.3 share column 0, whose values 5, 1, 3, 9 leave 1 at 0.1 and 9 at 0.3;
    // the sample at 0.6 is alone in column 1. In the gap case column 0 gives 1 and 8, one gap at
    // 0.2, then 3 and 6.
    const DecimationCase cases[] = {
        {"few samples are kept as they are", {{0.0, 1}, {0.5, 2}, {1.0, 3}}, 0, 1, 2, {{0.0, 1}, {0.5, 2}, {1.0, 3}}},
        {"lowest before highest, the samples between them dropped",
         {{0.0, 5}, {0.1, 1}, {0.2, 3}, {0.3, 9}, {0.6, 4}},
         0,
         1,
         2,
         {{0.1, 1}, {0.3, 9}, {0.6, 4}}},
        {"highest before lowest keeps that order",
         {{0.0, 9}, {0.1, 4}, {0.2, 1}, {0.3, 5}, {0.6, 7}},
         0,
         1,
         2,
         {{0.0, 9}, {0.2, 1}, {0.6, 7}}},
        {"a flat column gives one sample",
         {{0.0, 2}, {0.1, 2}, {0.2, 2}, {0.3, 2}, {0.6, 2}},
         0,
         1,
         2,
         {{0.0, 2}, {0.6, 2}}},
        {"a gap splits its column and stays once",
         {{0.0, 1}, {0.1, 8}, {0.2, kGap}, {0.25, kGap}, {0.3, 3}, {0.4, 6}, {0.6, 2}},
         0,
         1,
         2,
         {{0.0, 1}, {0.1, 8}, {0.2, kGap}, {0.3, 3}, {0.4, 6}, {0.6, 2}}},
        {"samples outside the window fall into the edge columns",
         {{-1.0, 7}, {0.1, 1}, {0.2, 2}, {0.9, 3}, {2.0, -4}},
         0,
         1,
         2,
         {{-1.0, 7}, {0.1, 1}, {0.9, 3}, {2.0, -4}}},
        {"no columns: nothing to reduce to", {{0.0, 1}, {0.1, 2}, {0.2, 3}}, 0, 1, 0, {{0.0, 1}, {0.1, 2}, {0.2, 3}}},
    };
    for (const DecimationCase& test : cases) {
        SCOPED_TRACE(test.what);
        std::vector<PlotSample> out;
        // The empty second part makes the samples look like a ring that has not wrapped.
        DecimateMinMax({test.samples, {}}, test.first_seconds, test.last_seconds, test.columns, out);
        EXPECT_TRUE(Same(out, test.expected)) << Describe(out);
    }
}

// A wrapped ring hands its samples in two parts: a column spanning the seam is still one column.
TEST(MinMaxDecimationTest, TreatsBothPartsOfAWrappedRingAsOneCurve)
{
    const std::vector<PlotSample> older = {{0.0, 4}, {0.1, 0}};
    const std::vector<PlotSample> newer = {{0.2, 9}, {0.3, 5}, {0.7, 1}};
    std::vector<PlotSample> out;
    // Column 0 holds 4, 0 from the older part and 9, 5 from the newer. Reduced part by part, it
    // would keep all four; as one column it keeps 0 and 9.
    DecimateMinMax({older, newer}, 0, 1, 2, out);
    EXPECT_TRUE(Same(out, {{0.1, 0}, {0.2, 9}, {0.7, 1}})) << Describe(out);
}

// However many samples, the result is bounded by the width: two per column and the gaps.
TEST(MinMaxDecimationTest, SixtySecondsAtAHundredASecondFitTwoSamplesPerColumn)
{
    SignalRing ring(6000);
    // The pushes just fill the ring, so nothing is dropped. They run from 0 to 59.99 s, about 12
    // samples for one of the 500 columns.
    for (int index = 0; index < 6000; ++index)
        ring.Push({index / 100.0, std::sin(index / 7.0)});
    std::vector<PlotSample> out;
    DecimateMinMax(ring.Between(0, 60), 0, 60, 500, out);
    EXPECT_LE(out.size(), 1000u);
    // The start values are the opposite ends of the sine's range, so an empty result would fail
    // both checks below. Samples lie 1/7 rad apart, so one falls within 1/14 rad of a peak, where
    // the sine is still above 0.997.
    double lowest = 1, highest = -1;
    for (const PlotSample& sample : out) {
        lowest = std::min(lowest, sample.value);
        highest = std::max(highest, sample.value);
    }
    EXPECT_LT(lowest, -0.99);
    EXPECT_GT(highest, 0.99);
}

}  // namespace
