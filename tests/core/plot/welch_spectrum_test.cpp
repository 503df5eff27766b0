// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrum of a curve: where its peaks land and how tall they are, its density per √Hz, what
// uneven times and a lost link do to it, and when there is too little to say anything.
#include "welch_spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace gimbal;

namespace {

constexpr double kGap = std::numeric_limits<double>::quiet_NaN();

struct Sine {
    double hertz;
    double amplitude;
};

// A curve sampled about every 1 / rate seconds for the given seconds: the sines plus white noise
// of the given deviation, each sample taken at its own time, which is off the even grid by up to
// jitter seconds either way. With a gap, the link is lost for gap_seconds at gap_at and the curve
// comes back shifted by an offset, as a gimbal that moved meanwhile would.
struct CurveShape {
    std::vector<Sine> sines;
    double rate = 100.0;
    double seconds = 60.0;
    double noise = 0.1;
    double jitter = 0.0;
    double gap_at = -1.0;
    double gap_seconds = 0.0;
    double offset_after_gap = 0.0;
};

std::vector<PlotSample> Curve(const CurveShape& shape)
{
    std::mt19937 random(35);
    std::normal_distribution<double> noise(0.0, shape.noise);
    std::uniform_real_distribution<double> jitter(-shape.jitter, shape.jitter);
    std::vector<PlotSample> samples;
    bool gap_marked = false;
    const auto count = static_cast<std::size_t>(shape.seconds * shape.rate);
    for (std::size_t index = 0; index < count; ++index) {
        const double seconds = static_cast<double>(index) / shape.rate + (shape.jitter > 0.0 ? jitter(random) : 0.0);
        const bool after_gap = shape.gap_at >= 0.0 && seconds >= shape.gap_at;
        if (after_gap && seconds < shape.gap_at + shape.gap_seconds)
            continue;
        if (after_gap && !gap_marked) {
            samples.push_back({shape.gap_at, kGap});
            gap_marked = true;
        }
        double value = noise(random) + (after_gap ? shape.offset_after_gap : 0.0);
        for (const Sine& sine : shape.sines)
            value += sine.amplitude * std::sin(2.0 * std::numbers::pi * sine.hertz * seconds);
        if (!samples.empty() && seconds < samples.back().seconds)
            continue;
        samples.push_back({seconds, value});
    }
    return samples;
}

PlotSampleSpans Spans(const std::vector<PlotSample>& samples)
{
    return {std::span<const PlotSample>(samples), {}};
}

struct PeakCase {
    std::string name;
    CurveShape shape;
    double segment_seconds;
    std::size_t segments;
    // Of the amplitude. Linear interpolation between samples taken off the grid flattens a sine
    // near the top of the band: a 23 Hz sine sampled at 100 Hz loses up to a quarter.
    double amplitude_tolerance = 0.1;
};

void PrintTo(const PeakCase& test, std::ostream* out)
{
    *out << test.name;
}

class SpectrumPeaks : public testing::TestWithParam<PeakCase> {};

}  // namespace

TEST_P(SpectrumPeaks, TheSinesAreTheStrongestPeaksAtTheirFrequencyWithTheirAmplitude)
{
    const PeakCase& test = GetParam();
    const std::vector<PlotSample> samples = Curve(test.shape);
    WelchSpectrum welch;
    Spectrum spectrum;
    welch.Compute(Spans(samples), test.segment_seconds, spectrum);

    ASSERT_EQ(spectrum.outcome, SpectrumOutcome::kReady);
    EXPECT_NEAR(spectrum.sample_rate, test.shape.rate, 0.5);
    EXPECT_NEAR(spectrum.resolution, 1.0 / test.segment_seconds, 0.01);
    EXPECT_EQ(spectrum.segments, test.segments);
    // From 0 to half the sample rate.
    EXPECT_NEAR(static_cast<double>(spectrum.density.size() - 1) * spectrum.resolution, spectrum.sample_rate / 2.0,
                spectrum.resolution);

    std::vector<Sine> sines = test.shape.sines;
    std::sort(sines.begin(), sines.end(), [](const Sine& a, const Sine& b) { return a.amplitude > b.amplitude; });
    ASSERT_GE(spectrum.peaks.size(), sines.size());
    for (std::size_t index = 0; index < sines.size(); ++index) {
        EXPECT_NEAR(spectrum.peaks[index].hertz, sines[index].hertz, spectrum.resolution) << index;
        EXPECT_NEAR(spectrum.peaks[index].amplitude, sines[index].amplitude,
                    sines[index].amplitude * test.amplitude_tolerance)
            << index;
    }
    // Each peak stands apart from the others: none is the flank of another.
    for (std::size_t a = 0; a < spectrum.peaks.size(); ++a) {
        for (std::size_t b = a + 1; b < spectrum.peaks.size(); ++b)
            EXPECT_GT(std::abs(spectrum.peaks[a].hertz - spectrum.peaks[b].hertz), 2.0 * spectrum.resolution);
    }
    // Well below the sines: the strongest peak of the noise.
    if (spectrum.peaks.size() > sines.size()) {
        EXPECT_LT(spectrum.peaks[sines.size()].amplitude, sines.back().amplitude / 3.0);
    }

    // White noise of deviation s, sampled at f, has the density s / sqrt(f / 2) per √Hz: the
    // median bin, away from the sines, shows it.
    std::vector<double> density = spectrum.density;
    std::nth_element(density.begin(), density.begin() + density.size() / 2, density.end());
    const double expected = test.shape.noise / std::sqrt(test.shape.rate / 2.0);
    EXPECT_NEAR(density[density.size() / 2], expected, expected * 0.2);
}

INSTANTIATE_TEST_SUITE_P(WelchSpectrum, SpectrumPeaks,
                         testing::Values(
                             // 60 s hold (6000 - 256) / 128 + 1 segments of 2.56 s.
                             PeakCase{"EvenTimes", {{{7.5, 1.0}, {23.0, 0.5}}}, 2.56, 45},
                             PeakCase{"ShortSegments", {{{7.5, 1.0}, {23.0, 0.5}}}, 1.28, 92},
                             PeakCase{"LongSegments", {{{7.5, 1.0}, {23.0, 0.5}}}, 5.12, 22},
                             // Frames that come up to 4 ms early or late, as they do from a serial line.
                             PeakCase{
                                 "JitteredTimes", {{{7.5, 1.0}, {23.0, 0.5}}, 100.0, 60.0, 0.1, 0.004}, 2.56, 45, 0.25},
                             // The status page comes every other frame.
                             PeakCase{"HalfTheRate", {{{7.5, 1.0}, {12.0, 0.5}}, 50.0}, 2.56, 45},
                             // A link lost for 1 s at 30 s: 3000 samples before, 2900 after, each cut on its own (one
                             // run of 6000 would hold 45 segments); the jump across the gap would smear over every bin
                             // if a segment spanned it.
                             PeakCase{"AGapSplitsTheSegments",
                                      {{{7.5, 1.0}, {23.0, 0.5}}, 100.0, 60.0, 0.1, 0.0, 30.0, 1.0, 40.0},
                                      2.56,
                                      22 + 21}),
                         [](const testing::TestParamInfo<PeakCase>& info) { return info.param.name; });

TEST(WelchSpectrum, TooLittleDataBetweenGapsIsReportedWithTheLongestStretch)
{
    WelchSpectrum welch;
    Spectrum spectrum;
    // Two seconds, then a gap, then two more: neither holds a segment of 2.56 s.
    std::vector<PlotSample> samples = Curve({{{7.5, 1.0}}, 100.0, 4.5, 0.1, 0.0, 2.0, 0.5, 0.0});
    welch.Compute(Spans(samples), 2.56, spectrum);
    EXPECT_EQ(spectrum.outcome, SpectrumOutcome::kTooLittleData);
    EXPECT_NEAR(spectrum.longest_run_seconds, 1.99, 0.02);
    EXPECT_TRUE(spectrum.density.empty());
    EXPECT_TRUE(spectrum.peaks.empty());

    // The shorter segment fits.
    welch.Compute(Spans(samples), 1.28, spectrum);
    EXPECT_EQ(spectrum.outcome, SpectrumOutcome::kReady);
    EXPECT_EQ(spectrum.segments, 4u);

    for (const std::vector<PlotSample>& little :
         {std::vector<PlotSample>{}, std::vector<PlotSample>{{1.0, 2.0}}, std::vector<PlotSample>{{1.0, kGap}},
          std::vector<PlotSample>{{1.0, 2.0}, {1.0, 3.0}, {1.0, 4.0}}}) {
        welch.Compute(Spans(little), 2.56, spectrum);
        EXPECT_EQ(spectrum.outcome, SpectrumOutcome::kTooLittleData) << little.size();
        EXPECT_EQ(spectrum.longest_run_seconds, 0.0);
    }
}

// A curve's spectrum recomputed twice a second must not plan again; a new segment length plans
// once more.
TEST(WelchSpectrum, EachLengthIsPlannedOnce)
{
    const std::vector<PlotSample> samples = Curve({{{12.0, 1.0}}, 100.0, 10.0});
    WelchSpectrum welch;
    Spectrum spectrum;
    for (int round = 0; round < 3; ++round)
        welch.Compute(Spans(samples), 2.56, spectrum);
    EXPECT_EQ(welch.Plans(), 1u);
    welch.Compute(Spans(samples), 1.28, spectrum);
    welch.Compute(Spans(samples), 2.56, spectrum);
    EXPECT_EQ(welch.Plans(), 2u);
    ASSERT_FALSE(spectrum.peaks.empty());
    EXPECT_NEAR(spectrum.peaks[0].hertz, 12.0, spectrum.resolution);
}
