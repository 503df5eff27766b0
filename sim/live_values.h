// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace sim {

struct AxisTriple {
    double roll;
    double pitch;
    double yaw;
};

// What the gimbal reports of its motion, in the units its frames carry them in.
struct LiveValues {
    AxisTriple attitude;                 // degrees; roll and pitch -180 to 180, yaw 0 to 360
    AxisTriple loop_rates;               // GYRX-GYRZ: degrees per second, the camera's rate as the rate loop sees it
    AxisTriple gyro;                     // Gyro X-Z: degrees per second, the camera's gyro as sampled
    AxisTriple acceleration;             // g, as the camera-side sensor feels it
    std::array<double, 3> motor_angles;  // degrees, motors 1-3 (roll, pitch, yaw), 180 in the middle
    std::array<double, 3> powers;        // percent of full drive, signed
    double temperature;                  // degrees Celsius
    double heater_output;                // percent
};

}  // namespace sim
