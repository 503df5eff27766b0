// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gimbal_telemetry.h"
#include "signal_ring.h"
#include "telemetry_signals.h"
#include "telemetry_text.h"

#include <cstddef>
#include <vector>

namespace gimbal {

// The recent history of every telemetry signal, for the live plot: one ring per row of
// kTelemetrySignals, in that order, each long enough for the longest time window. All storage is
// allocated at construction; recording and reading allocate nothing.
//
// Fed on the window thread with the time the caller reads from its own clock: after each
// section of the telemetry record is written (as the fields are), and when the link is lost.
class TelemetryHistory {
public:
    static constexpr double kLongestWindowSeconds = 60.0;
    // One gimbal frame per 10 ms host frame at most; a quarter more covers frames that arrive
    // bunched after a delay, and the gap markers.
    static constexpr std::size_t kSamplesPerSignal = 60 * 100 * 5 / 4;

    TelemetryHistory();

    // The section has just been written into the record: each signal it carries takes its value.
    void Record(double seconds, TelemetrySection section, const GimbalTelemetry& telemetry);
    // The link was lost: every signal breaks here, once however long the silence lasts.
    void MarkLinkLost(double seconds);
    void Clear();

    // The row of kTelemetrySignals with the same position.
    const SignalRing& Signal(std::size_t index) const { return rings_[index]; }

private:
    std::vector<SignalRing> rings_;
};

}  // namespace gimbal
