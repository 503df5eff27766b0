// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_table.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace gimbal {

// Where the parameters sit in the two parameter blocks, which travel in bytes 25-77 of the
// frames: host to gimbal in modes 1 and 2, gimbal to host in modes 17 and 18. One byte each,
// encoded by the parameter's kind. Bytes not listed do not belong to the block.

struct BlockField {
    // Counted from the start of the whole frame, not from the start of the block, so it indexes
    // the record directly.
    std::uint8_t offset;    // byte of the frame
    std::size_t parameter;  // row of the parameter table
};

namespace parameter_blocks_detail {
// Being consteval, this resolves the key to its table row during compilation, so no name is looked
// up while frames are built or decoded.
consteval BlockField Field(std::uint8_t offset, ParameterKey key)
{
    return {offset, key.index};
}
}  // namespace parameter_blocks_detail

// The offsets are not contiguous: 44, 45, 50, 51, 56 and 57 are skipped. BuildHostFrame leaves
// skipped bytes as they were, so after a mode 2 upload a mode 1 frame still carries block 2's
// values in 44, 45, 50 and 51. This array's size also sets the capacity of DownloadedBlock.
inline constexpr std::array<BlockField, 41> kParameterBlock1 = [] {
    using parameter_blocks_detail::Field;
    // The size must equal the number of entries. Too many entries fail to compile, but too few
    // leave zero-filled ones at the end, and WriteBlock would then put parameter row 0 into byte
    // 0, over the header.
    return std::array<BlockField, 41>{{
        Field(25, "m_roll_pid_kt"),       Field(26, "m_roll_pid_kp"),       Field(27, "m_roll_pid_ki"),
        Field(28, "m_roll_pid_kd"),       Field(29, "m_roll_pid_kdp"),      Field(30, "m_pitch_pid_kt"),
        Field(31, "m_pitch_pid_kp"),      Field(32, "m_pitch_pid_ki"),      Field(33, "m_pitch_pid_kd"),
        Field(34, "m_pitch_pid_kdp"),     Field(35, "m_heading_pid_kt"),    Field(36, "m_heading_pid_kp"),
        Field(37, "m_heading_pid_ki"),    Field(38, "m_heading_pid_kd"),    Field(39, "m_heading_pid_kdp"),
        Field(40, "m_gb_roll_pid_kp"),    Field(41, "m_gb_roll_pid_ki"),    Field(42, "m_gb_roll_pid_kd"),
        Field(43, "m_gb_roll_pid_kdp"),   Field(46, "m_gb_pitch_pid_kp"),   Field(47, "m_gb_pitch_pid_ki"),
        Field(48, "m_gb_pitch_pid_kd"),   Field(49, "m_gb_pitch_pid_kdp"),  Field(52, "m_gb_heading_pid_kp"),
        Field(53, "m_gb_heading_pid_ki"), Field(54, "m_gb_heading_pid_kd"), Field(55, "m_gb_heading_pid_kdp"),
        Field(58, "m_roll_max_rate"),     Field(59, "m_pitch_max_rate"),    Field(60, "m_heading_max_rate"),
        Field(61, "m_roll_max_power"),    Field(62, "m_pitch_max_power"),   Field(63, "m_heading_max_power"),
        Field(64, "m_pid_temp_kp"),       Field(65, "m_pid_temp_ki"),       Field(66, "m_pid_temp_kd"),
        Field(67, "m_pid_temp_kdp"),      Field(68, "m_pid_temp_target"),   Field(69, "m_pid_temp_max_power"),
        Field(70, "m_gimbal_type"),       Field(71, "m_camera_type"),
    }};
}();

// Uploads and downloads both use this table, so moving an entry changes both directions at once.
// The 27 entries fill bytes 25 to 51 without a gap; a mode 2 upload leaves the later bytes, such
// as block 1's rates at 58 to 60, as the record last held them.
inline constexpr std::array<BlockField, 27> kParameterBlock2 = [] {
    using parameter_blocks_detail::Field;
    // The entry count must match the size here too, for the same reason as in block 1.
    return std::array<BlockField, 27>{{
        Field(25, "m_sensor_x_sign"),       Field(26, "m_sensor_y_sign"),        Field(27, "m_sensor_z_sign"),
        Field(28, "m_sensor_x_index"),      Field(29, "m_sensor_y_index"),       Field(30, "m_sensor_z_index"),
        Field(31, "m_motor1_pole_pairs"),   Field(32, "m_motor2_pole_pairs"),    Field(33, "m_motor3_pole_pairs"),
        Field(34, "m_motor1_dir_rev"),      Field(35, "m_motor2_dir_rev"),       Field(36, "m_motor3_dir_rev"),
        Field(37, "m_motor1_angle_rev"),    Field(38, "m_motor2_angle_rev"),     Field(39, "m_motor3_angle_rev"),
        Field(40, "m_roll_pidtgain_ratio"), Field(41, "m_pitch_pidtgain_ratio"), Field(42, "m_heading_pidtgain_ratio"),
        Field(43, "m_roll_objtrack_kp"),    Field(44, "m_pitch_objtrack_kp"),    Field(45, "m_heading_objtrack_kp"),
        Field(46, "m_roll_objtrack_ki"),    Field(47, "m_pitch_objtrack_ki"),    Field(48, "m_heading_objtrack_ki"),
        Field(49, "m_roll_objtrack_kd"),    Field(50, "m_pitch_objtrack_kd"),    Field(51, "m_heading_objtrack_kd"),
    }};
}();

}  // namespace gimbal
