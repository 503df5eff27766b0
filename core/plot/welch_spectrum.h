// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "even_resampling.h"
#include "real_fft.h"
#include "signal_ring.h"

#include <array>
#include <cstddef>
#include <vector>

namespace gimbal {

// The segment lengths one can choose, in seconds; the second is the default.
inline constexpr std::array<double, 3> kSpectrumSegmentSeconds{1.28, 2.56, 5.12};
inline constexpr double kDefaultSpectrumSegmentSeconds = kSpectrumSegmentSeconds[1];

// A frequency at which a curve rings, and the amplitude of the sine that rings there, in the
// curve's unit.
struct SpectrumPeak {
    double hertz = 0.0;
    double amplitude = 0.0;
};

enum class SpectrumOutcome {
    kReady,
    kTooLittleData,  // no stretch between gaps holds one segment
};

struct Spectrum {
    SpectrumOutcome outcome = SpectrumOutcome::kTooLittleData;
    double sample_rate = 0.0;  // of the even grid the samples were resampled to, in Hz
    double resolution = 0.0;   // between neighbouring bins, in Hz
    double segment_seconds = 0.0;
    std::size_t segments = 0;          // averaged
    double longest_run_seconds = 0.0;  // between gaps, of the samples given
    // Amplitude spectral density, in the curve's unit per √Hz, one-sided: density[k] belongs to
    // k * resolution, from 0 to half the sample rate.
    std::vector<double> density;
    // The strongest first.
    std::vector<SpectrumPeak> peaks;
};

// Welch's estimate of a curve's spectrum, as scipy.signal.welch makes it with its defaults: the
// samples resampled onto an even grid at their mean rate (between gaps: no segment spans a lost
// link), cut into segments of the chosen length overlapping by half, each with its mean taken
// away and a Hann window applied, their periodograms averaged.
//
// Keeps its plans and buffers from one call to the next: one analyser per thread.
class WelchSpectrum {
public:
    static constexpr std::size_t kPeaks = 5;

    // out keeps its storage from one call to the next.
    void Compute(const PlotSampleSpans& samples, double segment_seconds, Spectrum& out);

    // Lengths planned so far.
    std::size_t Plans() const { return fft_.Plans(); }

private:
    void PrepareWindow(std::size_t length);

    RealFft fft_;
    std::vector<EvenRun> runs_;
    std::vector<double> window_;
    double window_power_ = 0.0;  // the sum of the window's squares
    std::vector<double> power_;
};

// The peaks of a one-sided power spectral density (bins resolution apart, DC left out), strongest
// first, at most count: each local maximum not within four bins of a stronger one, its frequency
// the power-weighted mean of the bins within two of it and its amplitude that of the sine whose
// power they hold.
void FindSpectrumPeaks(const std::vector<double>& power, double resolution, std::size_t count,
                       std::vector<SpectrumPeak>& peaks);

}  // namespace gimbal
