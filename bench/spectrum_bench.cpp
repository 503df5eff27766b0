// SPDX-License-Identifier: GPL-3.0-or-later
// What the live plot's spectrum costs at its heaviest: 60 s of each of the 20 telemetry signals,
// 100 samples a second with the arrival jitter of a serial line, read from the core's history,
// each resampled and estimated by Welch's method with the default segment.

#include "telemetry_history.h"
#include "telemetry_signals.h"
#include "welch_spectrum.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

using namespace gimbal;

namespace {

void SpectrumOfSixtySecondsOfEverySignal(benchmark::State& state)
{
    const double segment_seconds = kSpectrumSegmentSeconds[static_cast<std::size_t>(state.range(0))];
    TelemetryHistory history;
    std::mt19937 random(35);
    std::uniform_real_distribution<double> jitter(-0.003, 0.003);
    GimbalTelemetry telemetry;
    for (int frame = 0; frame < 6000; ++frame) {
        const double seconds = frame / 100.0 + jitter(random);
        const double ringing = std::sin(2.0 * std::numbers::pi * 12.0 * seconds);
        for (const TelemetrySignal& signal : kTelemetrySignals)
            telemetry.*signal.field = ringing + jitter(random);
        history.Record(seconds, TelemetrySection::kCommon, telemetry);
        history.Record(seconds, TelemetrySection::kStatus, telemetry);
        history.Record(seconds, TelemetrySection::kCells, telemetry);
    }
    WelchSpectrum welch;
    Spectrum spectrum;
    for (auto _ : state) {
        for (std::size_t signal = 0; signal < kTelemetrySignals.size(); ++signal) {
            welch.Compute(history.Signal(signal).Between(0.0, 60.0), segment_seconds, spectrum);
            benchmark::DoNotOptimize(spectrum.peaks.data());
        }
    }
}
BENCHMARK(SpectrumOfSixtySecondsOfEverySignal)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
