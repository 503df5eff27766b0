// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "live_values.h"

#include <cstdint>

namespace sim {

// Fixed curves of the time since switch-on: the live values of --scripted-motion, and the cells
// and receiver channels in every run. Smooth, so that a 3D view turns steadily and every live
// field keeps changing.

struct Sinusoid {
    double offset;
    double amplitude;
    double period_seconds;
    double phase;  // radians

    double At(double seconds) const;
    double SlopeAt(double seconds) const;  // derivative, per second
};

// Degrees: roll and pitch swing around 0, yaw around 180.
AxisTriple AttitudeAt(double seconds);
// Degrees per second: the derivative of the attitude.
AxisTriple RatesAt(double seconds);

// Drive power of motor 1-3 while the gimbal runs.
double MotorPowerAt(int motor, double seconds);

// Sensor temperature (degrees) and heater output for a target temperature and heater limit.
double TemperatureAt(double target, double seconds);
double HeaterOutputAt(double max_power, double seconds);

// Cell 0-15 of the cell page.
std::int16_t CellAt(int cell, double seconds);

// Receiver channel 1-18 as the S.Bus input reports it, -100 to 100; 0 for any other channel.
std::int8_t ReceiverChannelAt(int channel, double seconds);

}  // namespace sim
