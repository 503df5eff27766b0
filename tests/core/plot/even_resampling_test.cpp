// SPDX-License-Identifier: GPL-3.0-or-later
// Uneven samples onto an even grid: the values between samples, the rate their spacing gives,
// runs cut at gaps, and samples that share a time.
#include "even_resampling.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace gimbal;

namespace {

constexpr double kGap = std::numeric_limits<double>::quiet_NaN();

PlotSampleSpans Spans(const std::vector<PlotSample>& samples)
{
    return {std::span<const PlotSample>(samples), {}};
}

}  // namespace

TEST(EvenResampling, ValuesBetweenSamplesLieOnTheLineJoiningThem)
{
    // A ramp of one per second, sampled unevenly, and a run after a gap that stands still.
    const std::vector<PlotSample> samples = {{0.0, 0.0},   {0.13, 0.13}, {0.2, 0.2}, {0.41, 0.41}, {0.5, 0.5},
                                             {0.55, kGap}, {1.0, 7.0},   {1.1, 7.0}, {1.1, 9.0},   {1.3, 9.0}};
    // 4 steps over 0.5 s, then 2 over 0.3 s (the two samples at 1.1 s count once).
    EXPECT_NEAR(MeanSampleRate(Spans(samples)), 6.0 / 0.8, 1e-9);

    std::vector<EvenRun> runs;
    ASSERT_EQ(ResampleEvenly(Spans(samples), 10.0, 1, runs), 2u);
    EXPECT_EQ(runs[0].start_seconds, 0.0);
    ASSERT_EQ(runs[0].values.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_NEAR(runs[0].values[k], 0.1 * static_cast<double>(k), 1e-9) << k;
    // The later of two samples at one time holds from then on.
    EXPECT_EQ(runs[1].start_seconds, 1.0);
    ASSERT_EQ(runs[1].values.size(), 4u);
    EXPECT_NEAR(runs[1].values[0], 7.0, 1e-9);
    EXPECT_NEAR(runs[1].values[1], 9.0, 1e-9);
    EXPECT_NEAR(runs[1].values[3], 9.0, 1e-9);

    // Runs too short are left out; the storage of the runs is kept for the next call.
    ASSERT_EQ(ResampleEvenly(Spans(samples), 10.0, 5, runs), 1u);
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].values.size(), 6u);
}

TEST(EvenResampling, NoRunWithoutTwoTimes)
{
    EXPECT_EQ(MeanSampleRate(Spans({})), 0.0);
    EXPECT_EQ(MeanSampleRate(Spans({{1.0, 1.0}, {1.5, kGap}, {2.0, 2.0}})), 0.0);
    EXPECT_EQ(MeanSampleRate(Spans({{1.0, 1.0}, {1.0, 2.0}})), 0.0);
}
