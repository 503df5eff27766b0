// SPDX-License-Identifier: GPL-3.0-or-later
#include "even_resampling.h"

#include <cmath>

namespace gimbal {

namespace {

// Calls run(begin, end) for every run of samples between gaps.
template <typename Run>
void ForEachRun(const PlotSampleSpans& samples, Run run)
{
    std::size_t begin = 0;
    for (std::size_t index = 0; index <= samples.size(); ++index) {
        if (index == samples.size() || std::isnan(samples[index].value)) {
            if (index > begin)
                run(begin, index);
            begin = index + 1;
        }
    }
}

}  // namespace

double MeanSampleRate(const PlotSampleSpans& samples)
{
    double seconds = 0.0;
    std::size_t steps = 0;
    ForEachRun(samples, [&](std::size_t begin, std::size_t end) {
        for (std::size_t index = begin + 1; index < end; ++index) {
            if (samples[index].seconds > samples[index - 1].seconds)
                ++steps;
        }
        seconds += samples[end - 1].seconds - samples[begin].seconds;
    });
    return seconds > 0.0 ? static_cast<double>(steps) / seconds : 0.0;
}

std::size_t ResampleEvenly(const PlotSampleSpans& samples, double rate, std::size_t min_values,
                           std::vector<EvenRun>& runs)
{
    std::size_t run_count = 0;
    const double step = 1.0 / rate;
    ForEachRun(samples, [&](std::size_t begin, std::size_t end) {
        const double start = samples[begin].seconds;
        const double span = samples[end - 1].seconds - start;
        const auto count = static_cast<std::size_t>(std::floor(span * rate + 1e-9)) + 1;
        if (count < min_values)
            return;
        if (run_count == runs.size())
            runs.emplace_back();
        EvenRun& run = runs[run_count++];
        run.start_seconds = start;
        run.values.resize(count);
        // The sample at or before each grid time, walked forward once.
        std::size_t before = begin;
        for (std::size_t k = 0; k < count; ++k) {
            const double time = start + static_cast<double>(k) * step;
            while (before + 1 < end && samples[before + 1].seconds <= time)
                ++before;
            const PlotSample& left = samples[before];
            if (before + 1 == end) {
                run.values[k] = left.value;
                continue;
            }
            const PlotSample& right = samples[before + 1];
            const double fraction = (time - left.seconds) / (right.seconds - left.seconds);
            run.values[k] = left.value + fraction * (right.value - left.value);
        }
    });
    return run_count;
}

}  // namespace gimbal
