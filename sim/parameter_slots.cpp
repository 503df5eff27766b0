// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_slots.h"

namespace sim {

namespace {

// Factory set: every gain inside the host's range for it, 14 pole pairs per motor, sensor axes
// in their natural order with positive signs.
constexpr std::array<ParameterSlot, kParameterCount> kSlots{{
    {"m_roll_pid_kt", 1, 25, 30},          {"m_roll_pid_kp", 1, 26, 60},
    {"m_roll_pid_ki", 1, 27, 10},          {"m_roll_pid_kd", 1, 28, 40},
    {"m_roll_pid_kdp", 1, 29, 5},          {"m_pitch_pid_kt", 1, 30, 30},
    {"m_pitch_pid_kp", 1, 31, 50},         {"m_pitch_pid_ki", 1, 32, 8},
    {"m_pitch_pid_kd", 1, 33, 35},         {"m_pitch_pid_kdp", 1, 34, 5},
    {"m_heading_pid_kt", 1, 35, 30},       {"m_heading_pid_kp", 1, 36, 70},
    {"m_heading_pid_ki", 1, 37, 12},       {"m_heading_pid_kd", 1, 38, 45},
    {"m_heading_pid_kdp", 1, 39, 5},       {"m_gb_roll_pid_kp", 1, 40, 20},
    {"m_gb_roll_pid_ki", 1, 41, 1},        {"m_gb_roll_pid_kd", 1, 42, 10},
    {"m_gb_roll_pid_kdp", 1, 43, 2},       {"m_gb_pitch_pid_kp", 1, 46, 20},
    {"m_gb_pitch_pid_ki", 1, 47, 1},       {"m_gb_pitch_pid_kd", 1, 48, 10},
    {"m_gb_pitch_pid_kdp", 1, 49, 2},      {"m_gb_heading_pid_kp", 1, 52, 25},
    {"m_gb_heading_pid_ki", 1, 53, 1},     {"m_gb_heading_pid_kd", 1, 54, 12},
    {"m_gb_heading_pid_kdp", 1, 55, 2},    {"m_roll_max_rate", 1, 58, 100},
    {"m_pitch_max_rate", 1, 59, 100},      {"m_heading_max_rate", 1, 60, 120},
    {"m_roll_max_power", 1, 61, 80},       {"m_pitch_max_power", 1, 62, 80},
    {"m_heading_max_power", 1, 63, 80},    {"m_pid_temp_kp", 1, 64, 40},
    {"m_pid_temp_ki", 1, 65, 2},           {"m_pid_temp_kd", 1, 66, 10},
    {"m_pid_temp_kdp", 1, 67, 1},          {"m_pid_temp_target", 1, 68, 45},
    {"m_pid_temp_max_power", 1, 69, 60},   {"m_gimbal_type", 1, 70, 0},
    {"m_camera_type", 1, 71, 0},           {"m_sensor_x_sign", 2, 25, 1},
    {"m_sensor_y_sign", 2, 26, 1},         {"m_sensor_z_sign", 2, 27, 1},
    {"m_sensor_x_index", 2, 28, 0},        {"m_sensor_y_index", 2, 29, 1},
    {"m_sensor_z_index", 2, 30, 2},        {"m_motor1_pole_pairs", 2, 31, 14},
    {"m_motor2_pole_pairs", 2, 32, 14},    {"m_motor3_pole_pairs", 2, 33, 14},
    {"m_motor1_dir_rev", 2, 34, 0},        {"m_motor2_dir_rev", 2, 35, 0},
    {"m_motor3_dir_rev", 2, 36, 0},        {"m_motor1_angle_rev", 2, 37, 0},
    {"m_motor2_angle_rev", 2, 38, 0},      {"m_motor3_angle_rev", 2, 39, 0},
    {"m_roll_pidtgain_ratio", 2, 40, 15},  // tenths: 1.5
    {"m_pitch_pidtgain_ratio", 2, 41, 12}, {"m_heading_pidtgain_ratio", 2, 42, 15},
    {"m_roll_objtrack_kp", 2, 43, 10},     {"m_pitch_objtrack_kp", 2, 44, 10},
    {"m_heading_objtrack_kp", 2, 45, 10},  {"m_roll_objtrack_ki", 2, 46, 1},
    {"m_pitch_objtrack_ki", 2, 47, 1},     {"m_heading_objtrack_ki", 2, 48, 1},
    {"m_roll_objtrack_kd", 2, 49, 5},      {"m_pitch_objtrack_kd", 2, 50, 5},
    {"m_heading_objtrack_kd", 2, 51, 5},
}};

}  // namespace

// The span points into a table with static storage, so it stays valid for the whole run. A slot's
// position in it is also the index of its byte in ParameterBytes, which ties all the functions
// here together.
std::span<const ParameterSlot, kParameterCount> ParameterSlots()
{
    return kSlots;
}

// Builds a fresh set in table order, so callers may change their copy without touching the factory
// values.
ParameterBytes FactoryParameters()
{
    ParameterBytes parameters{};
    for (std::size_t i = 0; i < kParameterCount; ++i)
        parameters[i] = kSlots[i].factory_value;
    return parameters;
}

// Linear search for an exact, case-sensitive match. The index found serves ParameterSlots() and a
// ParameterBytes array alike: "m_roll_pid_kp" gives 1.
std::optional<std::size_t> FindParameter(std::string_view key)
{
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        if (kSlots[i].key == key)
            return i;
    }
    return std::nullopt;
}

// Takes over only the slots of the given block and leaves the others as they were, so a full set
// needs one call for each block. The same offset means different parameters in the two blocks:
// byte 25 goes to index 0 (m_roll_pid_kt) for block 1 and to index 41 (m_sensor_x_sign) for block
// 2. The frame's length is not checked here: it must have at least 72 bytes for block 1, whose
// last offset is 71, and 52 for block 2.
void StoreParameterBlock(int block, std::span<const std::uint8_t> frame, ParameterBytes& parameters)
{
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        if (kSlots[i].block == block)
            parameters[i] = frame[kSlots[i].offset];
    }
}

// The reverse of StoreParameterBlock, with the same demands on the frame's length. Bytes that
// belong to no slot of the block, such as 44 and 45 in block 1, keep what the caller put there, so
// header and other fields may be filled in before or after.
void WriteParameterBlock(int block, const ParameterBytes& parameters, std::span<std::uint8_t> frame)
{
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        if (kSlots[i].block == block)
            frame[kSlots[i].offset] = parameters[i];
    }
}

}  // namespace sim
