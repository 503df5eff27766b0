// SPDX-License-Identifier: GPL-3.0-or-later
#include "welch_spectrum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gimbal {

namespace {

// A Hann window's main lobe reaches two bins to either side of its centre.
constexpr std::size_t kPeakHalfWidth = 2;

}  // namespace

void WelchSpectrum::PrepareWindow(std::size_t length)
{
    if (window_.size() == length)
        return;
    // The periodic Hann window, as spectral estimates use it.
    window_.resize(length);
    window_power_ = 0.0;
    for (std::size_t index = 0; index < length; ++index) {
        const double value =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(index) / static_cast<double>(length));
        window_[index] = value;
        window_power_ += value * value;
    }
}

void WelchSpectrum::Compute(const PlotSampleSpans& samples, double segment_seconds, Spectrum& out)
{
    out.outcome = SpectrumOutcome::kTooLittleData;
    out.segment_seconds = segment_seconds;
    out.segments = 0;
    out.density.clear();
    out.peaks.clear();
    out.sample_rate = MeanSampleRate(samples);
    out.longest_run_seconds = 0.0;
    const double rate = out.sample_rate;
    const auto length = static_cast<std::size_t>(std::lround(segment_seconds * rate));
    out.resolution = length > 0 ? rate / static_cast<double>(length) : 0.0;
    if (length < 4)
        return;
    const std::size_t run_count = ResampleEvenly(samples, rate, 1, runs_);
    for (std::size_t run = 0; run < run_count; ++run) {
        out.longest_run_seconds =
            std::max(out.longest_run_seconds, static_cast<double>(runs_[run].values.size() - 1) / rate);
    }

    PrepareWindow(length);
    const std::size_t bins = length / 2 + 1;
    power_.assign(bins, 0.0);
    const std::size_t hop = length / 2;
    for (std::size_t run = 0; run < run_count; ++run) {
        const std::vector<double>& values = runs_[run].values;
        for (std::size_t start = 0; start + length <= values.size(); start += hop) {
            double mean = 0.0;
            for (std::size_t index = 0; index < length; ++index)
                mean += values[start + index];
            mean /= static_cast<double>(length);
            const std::span<double> input = fft_.Input(length);
            for (std::size_t index = 0; index < length; ++index)
                input[index] = (values[start + index] - mean) * window_[index];
            const std::span<const std::complex<double>> coefficients = fft_.Transform(length);
            for (std::size_t bin = 0; bin < bins; ++bin)
                power_[bin] += std::norm(coefficients[bin]);
            ++out.segments;
        }
    }
    if (out.segments == 0)
        return;

    // One-sided density: every bin but DC and (for an even length) the highest holds the power of
    // its negative twin too.
    const double scale = 1.0 / (rate * window_power_ * static_cast<double>(out.segments));
    for (std::size_t bin = 0; bin < bins; ++bin) {
        const bool single = bin == 0 || (length % 2 == 0 && bin == bins - 1);
        power_[bin] *= scale * (single ? 1.0 : 2.0);
    }
    out.density.resize(bins);
    for (std::size_t bin = 0; bin < bins; ++bin)
        out.density[bin] = std::sqrt(power_[bin]);
    FindSpectrumPeaks(power_, out.resolution, kPeaks, out.peaks);
    out.outcome = SpectrumOutcome::kReady;
}

void FindSpectrumPeaks(const std::vector<double>& power, double resolution, std::size_t count,
                       std::vector<SpectrumPeak>& peaks)
{
    peaks.clear();
    struct Candidate {
        std::size_t bin;
        double power;
    };
    std::vector<Candidate> candidates;
    for (std::size_t bin = 1; bin < power.size(); ++bin) {
        const bool above_left = power[bin] > power[bin - 1];
        const bool not_below_right = bin + 1 == power.size() || power[bin] >= power[bin + 1];
        if (above_left && not_below_right)
            candidates.push_back({bin, power[bin]});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& left, const Candidate& right) { return left.power > right.power; });
    std::vector<std::size_t> taken;
    for (const Candidate& candidate : candidates) {
        if (peaks.size() == count)
            break;
        // A maximum on the flank of a stronger one is part of that peak, not one of its own.
        const bool beside_taken = std::any_of(taken.begin(), taken.end(), [&](std::size_t bin) {
            return (bin > candidate.bin ? bin - candidate.bin : candidate.bin - bin) <= 2 * kPeakHalfWidth;
        });
        if (beside_taken)
            continue;
        taken.push_back(candidate.bin);
        const std::size_t first = std::max<std::size_t>(1, candidate.bin - std::min(candidate.bin, kPeakHalfWidth));
        const std::size_t last = std::min(power.size() - 1, candidate.bin + kPeakHalfWidth);
        double sum = 0.0, weighted = 0.0;
        for (std::size_t bin = first; bin <= last; ++bin) {
            sum += power[bin];
            weighted += power[bin] * static_cast<double>(bin);
        }
        // The density times the bin width is power; a sine of amplitude A carries A² / 2.
        peaks.push_back({weighted / sum * resolution, std::sqrt(2.0 * sum * resolution)});
    }
}

}  // namespace gimbal
