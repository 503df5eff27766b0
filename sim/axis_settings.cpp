// SPDX-License-Identifier: GPL-3.0-or-later
#include "axis_settings.h"

#include <algorithm>
#include <string>

namespace sim {

namespace {

// The scales: what one unit of each byte is worth. docs/simulated-gimbal.md explains the choice.
constexpr double kTorqueGainUnit = 1.0 / 30.0;  // KT: 30 is a gain of 1
constexpr double kRateKpUnit = 1.0 / 3000.0;    // drive per deg/s
constexpr double kRateKiUnit = 1.0 / 200.0;     // drive per deg
constexpr double kRateKdUnit = 1.0 / 400000.0;  // drive per deg/s²
constexpr double kRateDerivativeUnit = 0.0005;  // seconds per unit of Diff Param
constexpr double kAngleKpUnit = 0.6;            // deg/s per deg
constexpr double kAngleKiUnit = 1.0;            // deg/s per deg·s
constexpr double kAngleKdUnit = 0.01;           // deg/s per deg/s
constexpr double kAngleDerivativeUnit = 0.001;  // seconds per unit of Angle [DP]
constexpr double kThermalKpUnit = 1.0;          // percent per K
constexpr double kThermalKiUnit = 0.05;         // percent per K·s
constexpr double kThermalKdUnit = 1.0;          // percent per K/s
constexpr double kThermalDerivativeUnit = 1.0;  // seconds per unit of TDP

constexpr const char* kAxisPrefix[3] = {"m_roll", "m_pitch", "m_heading"};
constexpr const char* kAngleLoopPrefix[3] = {"m_gb_roll", "m_gb_pitch", "m_gb_heading"};

double Byte(const ParameterBytes& parameters, const std::string& key)
{
    return parameters[*FindParameter(key)];
}

}  // namespace

AxisSettings AxisSettingsFrom(const ParameterBytes& parameters, Axis axis)
{
    const int index = static_cast<int>(axis);
    const std::string rate = kAxisPrefix[index];
    const std::string angle = kAngleLoopPrefix[index];
    const std::string motor = "m_motor" + std::to_string(index + 1);
    const auto byte = [&parameters](const std::string& key) { return Byte(parameters, key); };
    const double torque_gain = byte(rate + "_pid_kt") * kTorqueGainUnit;
    return {
        byte(angle + "_pid_kp") * kAngleKpUnit,
        byte(angle + "_pid_ki") * kAngleKiUnit,
        byte(angle + "_pid_kd") * kAngleKdUnit,
        byte(angle + "_pid_kdp") * kAngleDerivativeUnit,
        torque_gain * byte(rate + "_pid_kp") * kRateKpUnit,
        torque_gain * byte(rate + "_pid_ki") * kRateKiUnit,
        torque_gain * byte(rate + "_pid_kd") * kRateKdUnit,
        byte(rate + "_pid_kdp") * kRateDerivativeUnit,
        byte(rate + "_max_rate"),
        // The gimbal keeps whatever byte arrives; more than full drive is still full drive.
        std::min(1.0, byte(rate + "_max_power") / 100.0),
        byte(rate + "_pidtgain_ratio") / 10.0,
        byte(motor + "_dir_rev") != 0,
        byte(motor + "_angle_rev") != 0,
        static_cast<int>(byte(motor + "_pole_pairs")),
    };
}

ThermalSettings ThermalSettingsFrom(const ParameterBytes& parameters)
{
    const auto byte = [&parameters](const std::string& key) { return Byte(parameters, key); };
    return {
        byte("m_pid_temp_kp") * kThermalKpUnit,
        byte("m_pid_temp_ki") * kThermalKiUnit,
        byte("m_pid_temp_kd") * kThermalKdUnit,
        byte("m_pid_temp_kdp") * kThermalDerivativeUnit,
        byte("m_pid_temp_target"),
        byte("m_pid_temp_max_power"),
    };
}

}  // namespace sim
