// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripted_motion.h"

#include "gimbal_model.h"
#include "motion.h"

#include <cmath>
#include <numbers>

namespace sim {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// The key must be that of an existing parameter, as the lookup's result is dereferenced directly.
double ParameterValue(const GimbalModel& gimbal, std::string_view key)
{
    return gimbal.Parameters()[*FindParameter(key)];
}

}  // namespace

// Nothing carries over from one call to the next, so time may jump by any amount and the result is
// the same as after many small steps.
void ScriptedMotion::AdvanceTo(SimTime now, const GimbalModel& gimbal)
{
    const double seconds = Seconds(now);
    const AxisTriple attitude = AttitudeAt(seconds);
    const AxisTriple rates = RatesAt(seconds);
    values_.attitude = attitude;
    values_.loop_rates = rates;
    values_.gyro = rates;
    // Gravity seen by the camera-side sensor, in g.
    const double roll = attitude.roll * kRadiansPerDegree;
    const double pitch = attitude.pitch * kRadiansPerDegree;
    // Level gives (0, 0, 1) and a pitch of 90 degrees gives (-1, 0, 0); the length stays 1 at any
    // attitude.
    values_.acceleration = {-std::sin(pitch), std::sin(roll) * std::cos(pitch), std::cos(roll) * std::cos(pitch)};
    // Roll and pitch motors around their middle position, yaw motor at the yaw.
    values_.motor_angles = {180.0 + attitude.roll, 180.0 + attitude.pitch, attitude.yaw};
    // Outside the running state the powers drop to zero, while the attitude curves go on.
    const bool powered = gimbal.StateAt(now) == GimbalModel::kRunning;
    for (int motor = 1; motor <= 3; ++motor)
        values_.powers[motor - 1] = powered ? MotorPowerAt(motor, seconds) : 0.0;
    values_.temperature = TemperatureAt(ParameterValue(gimbal, "m_pid_temp_target"), seconds);
    values_.heater_output = HeaterOutputAt(ParameterValue(gimbal, "m_pid_temp_max_power"), seconds);
}

}  // namespace sim
