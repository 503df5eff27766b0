// SPDX-License-Identifier: GPL-3.0-or-later
#include "axis_plant.h"

#include <cmath>
#include <numbers>

namespace sim {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

}  // namespace

double AxisPlant::MeasuredMotorAngle(const AxisSettings& settings, double base_angle) const
{
    const double motor = angle_ - base_angle;
    return settings.angle_reversed ? -motor : motor;
}

void AxisPlant::Step(double command, const AxisSettings& settings, double base_angle, double base_rate, double dt)
{
    const double motor = angle_ - base_angle;
    // The field leads the rotor by a quarter of an electrical turn when the driver knows where
    // the rotor is; any mismatch of pole pairs or angle direction turns the field away from there.
    const double field_error =
        (settings.pole_pairs * MeasuredMotorAngle(settings, base_angle) - AxisPhysics::kMotorPolePairs * motor) *
        kRadiansPerDegree;
    const double wired = settings.motor_reversed ? -1.0 : 1.0;
    const double target = wired * command * std::cos(field_error);
    drive_ += (target - drive_) * (1.0 - std::exp(-dt / AxisPhysics::kDriveLagTime));

    const double cogging =
        -AxisPhysics::kCoggingAcceleration * std::sin(AxisPhysics::kCoggingSteps * motor * kRadiansPerDegree);
    const double acceleration =
        AxisPhysics::kFullDriveAcceleration * drive_ - AxisPhysics::kFriction * (rate_ - base_rate) + cogging;
    rate_ += acceleration * dt;
    angle_ += rate_ * dt;
}

}  // namespace sim
