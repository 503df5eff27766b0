// SPDX-License-Identifier: GPL-3.0-or-later
#include "axis_controller.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

// An angle difference within -180 to 180 degrees.
double Wrapped(double degrees)
{
    // The remainder goes to the nearest whole turn: 350 gives -10, and 190 gives -170.
    return std::remainder(degrees, 360.0);
}

// The share of the way a first-order filter moves in dt: about 0.63 when dt equals the time
// constant, and 1, no filtering, when that is zero.
double FilterStep(double time_constant, double dt)
{
    return time_constant > 0.0 ? 1.0 - std::exp(-dt / time_constant) : 1.0;
}

// An integral kept where its gain turns it into no more than the limit.
void HoldIntegral(double& integral, double gain, double limit)
{
    // Without a gain the limit would divide by zero; clearing also means a gain set later starts
    // from nothing. With gain 2 and limit 100 the integral stays within 50 either way.
    if (gain <= 0.0) {
        integral = 0.0;
        return;
    }
    integral = std::clamp(integral, -limit / gain, limit / gain);
}

}  // namespace

// Linear between the two ends: ratio 1.5 at share 0.5 gives 1.25.
double CompensationGain(double ratio, double share)
{
    return 1.0 + (ratio - 1.0) * share;
}

// Clears primed_ too, so the next Step takes its own measurements as the previous ones and
// movement while limp gives no slope.
void AxisController::Reset()
{
    *this = AxisController{};
}

double AxisController::Step(const AxisSettings& settings, double measured_angle, double measured_rate,
                            double compensation, double dt)
{
    if (!primed_) {
        previous_angle_ = measured_angle;
        previous_rate_ = measured_rate;
        primed_ = true;
    }
    // The camera is held level and at its heading of switch-on.
    const double angle_error = Wrapped(-measured_angle);
    angle_integral_ += angle_error * dt;
    HoldIntegral(angle_integral_, settings.angle_ki, settings.rate_limit);
    // Wrapped, so that passing from 179 to -179 counts as 2 degrees, not -358. dt must be above
    // zero.
    const double angle_slope = Wrapped(measured_angle - previous_angle_) / dt;
    angle_derivative_ += (angle_slope - angle_derivative_) * FilterStep(settings.angle_derivative_time, dt);
    previous_angle_ = measured_angle;
    // The derivative is subtracted because the error falls as the measured angle rises.
    const double set_point = std::clamp(settings.angle_kp * angle_error + settings.angle_ki * angle_integral_ -
                                            settings.angle_kd * angle_derivative_,
                                        -settings.rate_limit, settings.rate_limit);

    const double rate_error = set_point - measured_rate;
    rate_integral_ += rate_error * dt;
    HoldIntegral(rate_integral_, settings.rate_ki, settings.power_limit);
    const double rate_slope = (measured_rate - previous_rate_) / dt;
    rate_derivative_ += (rate_slope - rate_derivative_) * FilterStep(settings.rate_derivative_time, dt);
    previous_rate_ = measured_rate;
    const double drive = compensation * (settings.rate_kp * rate_error + settings.rate_ki * rate_integral_ -
                                         settings.rate_kd * rate_derivative_);
    // The integral's limit alone does not bound the sum, which the other terms and the
    // compensation can carry past it.
    return std::clamp(drive, -settings.power_limit, settings.power_limit);
}

}  // namespace sim
