#pragma once

#include <array>
#include <cstdint>

// The gimbal's values as the last good frames reported them. Scaled values are held as doubles
// (already multiplied by their scale factor), byte fields as bytes, the cells as raw numbers.
// Written only on the window thread by FrameSession; the window reads the attitude for the 3D
// view on every timer tick.
struct GimbalTelemetry {
    // Common part, every frame.
    std::uint8_t ack_code = 0;
    std::uint8_t gimbal_state = 0;
    std::uint8_t error_code = 0;
    std::uint8_t firmware_version = 0;  // tenths: 12 is version 1.2
    double roll_angle = 0.0;
    double pitch_angle = 0.0;
    double yaw_angle = 0.0;
    double gyr_x = 0.0;
    double gyr_y = 0.0;
    double gyr_z = 0.0;
    std::uint8_t mode_echo = 0;

    // Status page.
    double gyro_x = 0.0;
    double gyro_y = 0.0;
    double gyro_z = 0.0;
    double acc_x = 0.0;
    double acc_y = 0.0;
    double acc_z = 0.0;
    double angle_1 = 0.0;
    double angle_2 = 0.0;
    double angle_3 = 0.0;
    double power_1 = 0.0;
    double power_2 = 0.0;
    double power_3 = 0.0;
    std::uint8_t calibration_ready = 0;
    double temperature = 0.0;
    double temp_control_output = 0.0;
    std::uint8_t progress_state = 0;
    std::uint8_t progress_percent = 0;
    std::uint8_t calibration_code = 0;

    // Cell page.
    std::array<std::int16_t, 16> cells{};
};

// What the code fields currently show, so that they are rewritten only on a change. The start
// values are chosen so that the first gimbal state and the first calibration code are always
// shown, while a firmware version of 0 is not.
struct LastShownValues {
    std::uint8_t gimbal_state = 255;
    std::uint8_t firmware_version = 0;
    std::uint16_t calibration_code = 65535;
};
