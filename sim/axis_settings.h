// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_slots.h"

namespace sim {

enum class Axis { Roll = 0, Pitch = 1, Yaw = 2 };

// One axis's control loop and motor set-up in physical units, worked out from the stored bytes
// by the scales of docs/simulated-gimbal.md. The loop's output u is a share of full drive,
// -1 to 1.
struct AxisSettings {
    // Angle loop: rate set-point in degrees per second from the angle error in degrees.
    double angle_kp;               // deg/s per deg
    double angle_ki;               // deg/s per deg·s
    double angle_kd;               // deg/s per deg/s, on the measured angle
    double angle_derivative_time;  // seconds, first-order filter of that derivative
    // Rate loop: drive from the rate error in degrees per second, KT already applied.
    double rate_kp;               // per deg/s
    double rate_ki;               // per deg
    double rate_kd;               // per deg/s², on the measured rate
    double rate_derivative_time;  // seconds
    double rate_limit;            // deg/s, the largest rate set-point
    double power_limit;           // share of full drive, 0 to 1
    double compensation_ratio;    // the loop's gain when its compensation angle is full
    bool motor_reversed;
    bool angle_reversed;
    int pole_pairs;
};

struct ThermalSettings {
    double kp;               // percent per kelvin
    double ki;               // percent per kelvin·second
    double kd;               // percent per kelvin/second, on the measured temperature
    double derivative_time;  // seconds
    double target;           // degrees Celsius
    double power_limit;      // percent
};

AxisSettings AxisSettingsFrom(const ParameterBytes& parameters, Axis axis);
ThermalSettings ThermalSettingsFrom(const ParameterBytes& parameters);

}  // namespace sim
