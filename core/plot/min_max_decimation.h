// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "signal_ring.h"

#include <cstddef>
#include <vector>

namespace gimbal {

// Reduces a curve to what a plot columns pixels wide can show: per pixel column the lowest and
// the highest sample, in the order they came, so the drawn envelope is the one every sample
// would have drawn, at a cost that follows the width instead of the number of samples. A gap
// (a value that is not a number) is kept where it was, once, so the curve still breaks there.
// Samples before first_seconds or after last_seconds fall into the first or last column.
//
// out is cleared and refilled; it keeps its storage from one call to the next.
void DecimateMinMax(const PlotSampleSpans& samples, double first_seconds, double last_seconds, std::size_t columns,
                    std::vector<PlotSample>& out);

}  // namespace gimbal
