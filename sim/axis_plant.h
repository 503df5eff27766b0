// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "axis_settings.h"

namespace sim {

// The physics of one axis: a brushless motor turns the camera against the base it stands on.
// The camera's rate changes with the drive's torque, the friction of the bearing against the
// base's rate and a little cogging; the drive follows its command with a short lag. Angles in
// degrees, times in seconds. docs/simulated-gimbal.md gives the equations.
struct AxisPhysics {
    static constexpr double kFullDriveAcceleration = 6000.0;  // deg/s² of the camera at full drive
    static constexpr double kFriction = 20.0;                 // 1/s: deg/s² per deg/s of slip against the base
    static constexpr double kDriveLagTime = 0.004;            // s, first-order lag of the drive
    static constexpr double kGyroFilterTime = 0.008;          // s, first-order filter of the gyro the loop reads
    static constexpr double kCoggingAcceleration = 60.0;      // deg/s² at the peak of a cogging step
    static constexpr int kCoggingSteps = 84;                  // per turn: 12 slots against 14 pole pairs
    static constexpr int kMotorPolePairs = 14;                // what the motors really have
};

class AxisPlant {
public:
    // One step of `dt`. `command` is the loop's output as it leaves the controller; the driver
    // turns it with the motor's direction setting and places the field by the measured motor
    // angle and the configured pole pairs, so wrong settings weaken, stall or reverse the torque.
    void Step(double command, const AxisSettings& settings, double base_angle, double base_rate, double dt);

    double CameraAngle() const { return angle_; }
    double CameraRate() const { return rate_; }
    // The motor's position, camera against base, as its sensor reads it (reversed by the setting).
    double MeasuredMotorAngle(const AxisSettings& settings, double base_angle) const;

private:
    double angle_ = 0.0;
    double rate_ = 0.0;
    double drive_ = 0.0;  // share of full torque, after the lag
};

}  // namespace sim
