// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "axis_plant.h"
#include "axis_settings.h"

#include <complex>
#include <vector>

// The linearised loop of one axis as docs/simulated-gimbal.md writes it down, worked out apart
// from the simulator's own stepping: what the tests hold the simulation to.
class LinearisedLoop {
public:
    explicit LinearisedLoop(const sim::AxisSettings& settings) : settings_(settings) {}

    // The rate loop's open-loop gain at `omega` (radians per second), the angle loop left open.
    std::complex<double> RateLoopGain(double omega) const;
    // Where that gain falls through 1, in hertz.
    double RateLoopCrossoverHertz() const;

    // The closed loop's least damped complex pole pair: s = decay ± j·2π·ring_hertz.
    struct Ringing {
        double ring_hertz;
        double decay;  // 1/s; below 0 the ringing dies away, above 0 it grows
        // How much each swing is of the one before, a period later.
        double RatioPerPeriod() const;
    };
    Ringing LeastDampedRinging() const;

    // The camera's rate against the base's rate at `hertz`, both loops closed.
    double Transmissibility(double hertz) const;

private:
    sim::AxisSettings settings_;
};
