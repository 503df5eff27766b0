// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "signal_ring.h"

#include <cstddef>
#include <vector>

namespace gimbal {

// Frames arrive unevenly, and the link can be lost: a curve's samples, cut at its gaps (values
// that are not numbers) into runs, each resampled by linear interpolation onto an even grid that
// starts at the run's first sample. A run never reaches across a gap, so whatever uses the grid
// never joins the values on either side of a lost link.

// The sample rate that the samples' spacing gives: samples per second over the runs between
// gaps, samples at one time counted once. 0 when no run has two samples at different times.
double MeanSampleRate(const PlotSampleSpans& samples);

// One run of evenly spaced values: values[k] belongs to start_seconds + k / rate.
struct EvenRun {
    double start_seconds = 0.0;
    std::vector<double> values;
};

// Fills the first runs with the runs of samples at rate (> 0), oldest first, leaving out runs of
// fewer than min_values values, and returns how many it filled. The runs after them are kept, with
// their storage, for the next call. Of samples at one time the last is used.
std::size_t ResampleEvenly(const PlotSampleSpans& samples, double rate, std::size_t min_values,
                           std::vector<EvenRun>& runs);

}  // namespace gimbal
