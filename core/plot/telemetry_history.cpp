// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry_history.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gimbal {

// Appends samples to a set of rings whose positions match the rows of kTelemetrySignals, and turns
// a lost link into a NaN sample that ends the run of values in each ring.
TelemetryHistory::TelemetryHistory() : rings_(kTelemetrySignals.size(), SignalRing(kSamplesPerSignal))
{}

void TelemetryHistory::Record(double seconds, TelemetrySection section, const GimbalTelemetry& telemetry)
{
    for (std::size_t index = 0; index < kTelemetrySignals.size(); ++index) {
        const TelemetrySignal& signal = kTelemetrySignals[index];
        if (signal.section == section)
            rings_[index].Push({seconds, telemetry.*signal.field});
    }
}

void TelemetryHistory::MarkLinkLost(double seconds)
{
    for (SignalRing& ring : rings_) {
        // Empty rings and rings already ending in NaN get no marker. std::max keeps times from
        // running backwards: newest 5.0, loss at 4.9, marker at 5.0.
        if (!ring.Empty() && !std::isnan(ring.Newest().value))
            ring.Push({std::max(seconds, ring.Newest().seconds), std::numeric_limits<double>::quiet_NaN()});
    }
}

void TelemetryHistory::Clear()
{
    for (SignalRing& ring : rings_)
        ring.Clear();
}

}  // namespace gimbal
