// SPDX-License-Identifier: GPL-3.0-or-later
#include "thermal_model.h"

#include <algorithm>
#include <cmath>

namespace sim {

// Advances the heater model by dt seconds, which must be above zero: a PID loop sets the heater
// percent, then one Euler step moves the temperature.
void ThermalModel::Step(const ThermalSettings& settings, double dt)
{
    if (!primed_) {
        previous_ = temperature_;
        primed_ = true;
    }
    const double error = settings.target - temperature_;
    integral_ += error * dt;
    // Caps the integral so that its term alone cannot pass power_limit: limit 60 and ki 2 hold it
    // within 0 to 30.
    if (settings.ki > 0.0)
        integral_ = std::clamp(integral_, 0.0, settings.power_limit / settings.ki);
    else
        integral_ = 0.0;
    const double slope = (temperature_ - previous_) / dt;
    const double filter = settings.derivative_time > 0.0 ? 1.0 - std::exp(-dt / settings.derivative_time) : 1.0;
    derivative_ += (slope - derivative_) * filter;
    previous_ = temperature_;
    // A heater only heats.
    heater_ = std::clamp(settings.kp * error + settings.ki * integral_ - settings.kd * derivative_, 0.0,
                         settings.power_limit);
    temperature_ += (kRisePerPercent * heater_ - (temperature_ - kAmbient)) * dt / kTimeConstant;
}

}  // namespace sim
