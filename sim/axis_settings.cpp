// SPDX-License-Identifier: GPL-3.0-or-later
#include "axis_settings.h"

#include <algorithm>
#include <array>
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

// The settings' keys of one axis, and where each lies among the parameter bytes: found by name
// once, since the settings are taken again whenever a parameter changes.
enum AxisKey {
    kAngleKp,
    kAngleKi,
    kAngleKd,
    kAngleDp,
    kRateKt,
    kRateKp,
    kRateKi,
    kRateKd,
    kRateDp,
    kMaxRate,
    kMaxPower,
    kCompensationRatio,
    kMotorReversed,
    kAngleReversed,
    kPolePairs,
    kAxisKeyCount,
};

const std::array<std::size_t, kAxisKeyCount>& AxisSlots(int axis)
{
    static const auto slots = [] {
        std::array<std::array<std::size_t, kAxisKeyCount>, 3> all{};
        for (int index = 0; index < 3; ++index) {
            const std::string rate = kAxisPrefix[index];
            const std::string angle = kAngleLoopPrefix[index];
            const std::string motor = "m_motor" + std::to_string(index + 1);
            const std::string keys[kAxisKeyCount] = {
                angle + "_pid_kp",  angle + "_pid_ki",    angle + "_pid_kd",     angle + "_pid_kdp",
                rate + "_pid_kt",   rate + "_pid_kp",     rate + "_pid_ki",      rate + "_pid_kd",
                rate + "_pid_kdp",  rate + "_max_rate",   rate + "_max_power",   rate + "_pidtgain_ratio",
                motor + "_dir_rev", motor + "_angle_rev", motor + "_pole_pairs",
            };
            for (int key = 0; key < kAxisKeyCount; ++key)
                all[index][key] = *FindParameter(keys[key]);
        }
        return all;
    }();
    return slots[axis];
}

enum ThermalKey { kThermalKp, kThermalKi, kThermalKd, kThermalDp, kThermalTarget, kThermalMaxPower, kThermalKeyCount };

const std::array<std::size_t, kThermalKeyCount>& ThermalSlots()
{
    static const auto slots = [] {
        const char* const keys[kThermalKeyCount] = {"m_pid_temp_kp",  "m_pid_temp_ki",     "m_pid_temp_kd",
                                                    "m_pid_temp_kdp", "m_pid_temp_target", "m_pid_temp_max_power"};
        std::array<std::size_t, kThermalKeyCount> found{};
        for (int key = 0; key < kThermalKeyCount; ++key)
            found[key] = *FindParameter(keys[key]);
        return found;
    }();
    return slots;
}

}  // namespace

AxisSettings AxisSettingsFrom(const ParameterBytes& parameters, Axis axis)
{
    const auto& slots = AxisSlots(static_cast<int>(axis));
    const auto byte = [&](AxisKey key) { return static_cast<double>(parameters[slots[key]]); };
    const double torque_gain = byte(kRateKt) * kTorqueGainUnit;
    return {
        byte(kAngleKp) * kAngleKpUnit,
        byte(kAngleKi) * kAngleKiUnit,
        byte(kAngleKd) * kAngleKdUnit,
        byte(kAngleDp) * kAngleDerivativeUnit,
        torque_gain * byte(kRateKp) * kRateKpUnit,
        torque_gain * byte(kRateKi) * kRateKiUnit,
        torque_gain * byte(kRateKd) * kRateKdUnit,
        byte(kRateDp) * kRateDerivativeUnit,
        byte(kMaxRate),
        // The gimbal keeps whatever byte arrives; more than full drive is still full drive.
        std::min(1.0, byte(kMaxPower) / 100.0),
        byte(kCompensationRatio) / 10.0,
        byte(kMotorReversed) != 0,
        byte(kAngleReversed) != 0,
        static_cast<int>(byte(kPolePairs)),
    };
}

ThermalSettings ThermalSettingsFrom(const ParameterBytes& parameters)
{
    const auto& slots = ThermalSlots();
    const auto byte = [&](ThermalKey key) { return static_cast<double>(parameters[slots[key]]); };
    return {
        byte(kThermalKp) * kThermalKpUnit,
        byte(kThermalKi) * kThermalKiUnit,
        byte(kThermalKd) * kThermalKdUnit,
        byte(kThermalDp) * kThermalDerivativeUnit,
        byte(kThermalTarget),
        byte(kThermalMaxPower),
    };
}

}  // namespace sim
