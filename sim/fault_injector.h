// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim_time.h"
#include "split_mix64.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace sim {

// Line faults on demand, applied to everything the gimbal sends.
struct FaultSettings {
    double noise_rate = 0.0;              // probability that an outgoing byte arrives changed, 0-1
    double drop_rate = 0.0;               // probability that an outgoing byte is lost, 0-1
    std::optional<SimTime> silent_after;  // from then on nothing is sent
    SimTime latency{0};                   // delay between a host frame and its answer
    std::uint64_t seed = 1;
};

class FaultInjector {
public:
    explicit FaultInjector(const FaultSettings& settings);

    // Queues an answer written at `now`. Each byte is first subject to loss, then to
    // corruption; the generator is drawn three times per byte whatever the outcome, so a seed fixes
    // the faults of the whole run. What survives becomes due at now + latency.
    void Send(std::span<const std::uint8_t> answer, SimTime now);

    // Appends every queued byte that is due at `now` to `out`, oldest first.
    void TakeDue(SimTime now, std::vector<std::uint8_t>& out);

    // When the oldest queued answer becomes due; nothing when the queue is empty.
    std::optional<SimTime> NextDue() const;

    // Forgets every queued answer (nobody is listening any more).
    void Discard();

private:
    struct Pending {
        SimTime due;
        std::vector<std::uint8_t> bytes;
    };

    FaultSettings settings_;
    SplitMix64 random_;
    std::deque<Pending> queue_;
};

}  // namespace sim
