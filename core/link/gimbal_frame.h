// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_blocks.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace gimbal {

// Decoding of a received gimbal frame into values. Pure: holds no state and allocates nothing.
// Field names and scales match GimbalTelemetry, which the window fills from these records.

// Bytes 2-23, read from every accepted frame.
struct GimbalCommonPart {
    std::uint8_t ack_code = 0;
    std::uint8_t gimbal_state = 0;
    std::uint8_t error_code = 0;
    std::uint8_t firmware_version = 0;  // tenths: 12 is version 1.2
    double roll_angle = 0.0;            // signed 16-bit x 0.01
    double pitch_angle = 0.0;           // signed 16-bit x 0.01
    double yaw_angle = 0.0;             // unsigned 16-bit x 0.01
    double gyr_x = 0.0;                 // signed 32-bit x 0.001
    double gyr_y = 0.0;
    double gyr_z = 0.0;
};

// Bytes 25-62 when the echo is 33.
struct StatusPage {
    double gyro_x = 0.0;  // signed 16-bit x 0.1
    double gyro_y = 0.0;
    double gyro_z = 0.0;
    double acc_x = 0.0;  // signed 16-bit x 0.01
    double acc_y = 0.0;
    double acc_z = 0.0;
    double angle_1 = 0.0;  // unsigned 16-bit x 0.01
    double angle_2 = 0.0;
    double angle_3 = 0.0;
    double power_1 = 0.0;  // signed 16-bit
    double power_2 = 0.0;
    double power_3 = 0.0;
    std::uint8_t calibration_ready = 0;
    double temperature = 0.0;          // signed 16-bit x 0.01
    double temp_control_output = 0.0;  // signed 16-bit
    std::uint8_t progress_state = 0;
    std::uint8_t progress_percent = 0;
    std::uint8_t calibration_code = 0;
};

// Bytes 25-56 when the echo is 34.
struct CellPage {
    std::array<std::int16_t, 16> cells{};
};

// One downloaded parameter: a number is its byte, a ratio its byte / 10.0, a flag its byte
// unchanged (a check state), a selector its byte (a list position) except 255, which is -1:
// nothing chosen, as an upload sends it. Not limited to the parameter's range: the refresh of
// the edit fields does that.
struct DownloadedParameter {
    std::size_t parameter = 0;  // row of the parameter table
    double value = 0.0;
};

// A parameter block as received when the echo is 17 or 18, in the order of its block table.
struct DownloadedBlock {
    std::array<DownloadedParameter, kParameterBlock1.size()> fields{};
    std::size_t count = 0;

    std::span<const DownloadedParameter> Parameters() const { return {fields.data(), count}; }
};

enum class GimbalPage {
    None,  // echo other than 17, 18, 33, 34 (or a rejected frame)
    ParameterBlock1,
    ParameterBlock2,
    Status,
    Cells,
};

struct DecodedGimbalFrame {
    bool accepted = false;  // false when the CRC over the 80 bytes is not 0; nothing else is set
    GimbalCommonPart common;
    std::uint8_t mode_echo = 0;
    GimbalPage page = GimbalPage::None;  // which one of the three page members below is filled
    DownloadedBlock block;
    StatusPage status;
    CellPage cells;
};

// frame: the 80 bytes of one received block.
DecodedGimbalFrame DecodeGimbalFrame(const std::uint8_t* frame);

// The value of one downloaded parameter (a table row) from its byte, as DownloadedParameter
// holds it.
double DecodeParameter(std::size_t parameter, std::uint8_t byte);

}  // namespace gimbal
