// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "telemetry_history.h"

#include <cstddef>
#include <span>
#include <string>

namespace gimbal {

// The samples of the chosen signals (rows of kTelemetrySignals) between the two times, as
// comma-separated values: the header "seconds" and the signals' names, then one line per time at
// which any of them has a sample, oldest first, each value with its field's decimals and an
// empty cell for a signal without a sample at that time. The breaks of a lost link are left out.
// Every line ends with "\n".
std::string ShownSamplesCsv(const TelemetryHistory& history, std::span<const std::size_t> chosen, double first_seconds,
                            double last_seconds);

}  // namespace gimbal
