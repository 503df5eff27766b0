// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "axis_settings.h"

namespace sim {

// The gimbal's cascade for one axis: an angle loop gives the rate set-point, held within the
// rate limit; a rate loop gives the drive, scaled by the angle compensation and held within the
// power limit. Both derivatives act on the measurement, filtered; both integrals stop where
// their loop's limit is reached.
class AxisController {
public:
    // The drive, -power limit to +power limit, for one step of `dt`.
    double Step(const AxisSettings& settings, double measured_angle, double measured_rate, double compensation,
                double dt);
    // Limp motors: the loop starts afresh when they hold again.
    void Reset();

private:
    bool primed_ = false;
    double previous_angle_ = 0.0;
    double previous_rate_ = 0.0;
    double angle_integral_ = 0.0;
    double angle_derivative_ = 0.0;
    double rate_integral_ = 0.0;
    double rate_derivative_ = 0.0;
};

// The compensation angle's share, 0 to 1, turned into the loop's gain: 1 at no share, the ratio
// at a full share.
double CompensationGain(double ratio, double share);

}  // namespace sim
