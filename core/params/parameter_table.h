// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control_ids.h"
#include "text_ids.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace gimbal {

// The gimbal controller's 68 parameters, in the order in which the parameter file stores them.
// Editing, the parameter file and the two wire blocks all walk this one table.

enum class ParameterKind {
    Number,    // real shown as a whole number ("%.0f"), sent truncated
    Ratio,     // real shown in tenths ("%.1f"), sent as tenths truncated
    Selector,  // position in a list, -1 when nothing is chosen ("%d")
    Flag,      // check state, 0 or 1 ("%d")
};

struct ParameterInfo {
    std::string_view key;  // parameter-file key, also the field's name
    ParameterKind kind;
    double min;  // closed range of a real; 0 for selectors and flags
    double max;
    int control;   // edit field, list or check box of the main dialog
    int tool_tip;  // text number of the edit field's tool tip, 0 for none
};

constexpr bool IsReal(ParameterKind kind)
{
    return kind == ParameterKind::Number || kind == ParameterKind::Ratio;
}

// Digits after the decimal point in the text form of a real: "%.0f" or "%.1f".
constexpr int DisplayDecimals(ParameterKind kind)
{
    return kind == ParameterKind::Ratio ? 1 : 0;
}

inline constexpr std::size_t kParameterCount = 68;
inline constexpr std::size_t kRealParameterCount = 54;

namespace parameter_table_detail {
using K = ParameterKind;
inline constexpr double kGain = 255.0;   // upper bound of gains, rates and temperatures
inline constexpr double kPower = 100.0;  // upper bound of power limits
}  // namespace parameter_table_detail

inline constexpr std::array<ParameterInfo, kParameterCount> kParameterTable = [] {
    using namespace parameter_table_detail;
    using namespace texts;
    return std::array<ParameterInfo, kParameterCount>{{
        {"m_gimbal_type", K::Selector, 0, 0, IDC_GIMBAL_TYPE_LIST, 0},
        {"m_camera_type", K::Selector, 0, 0, IDC_CAMERA_TYPE_LIST, 0},
        {"m_sensor_x_sign", K::Flag, 0, 0, IDC_SENSOR_X_SIGN_CHECK, 0},
        {"m_sensor_y_sign", K::Flag, 0, 0, IDC_SENSOR_Y_SIGN_CHECK, 0},
        {"m_sensor_z_sign", K::Flag, 0, 0, IDC_SENSOR_Z_SIGN_CHECK, 0},
        {"m_sensor_x_index", K::Selector, 0, 0, IDC_SENSOR_X_INDEX_LIST, 0},
        {"m_sensor_y_index", K::Selector, 0, 0, IDC_SENSOR_Y_INDEX_LIST, 0},
        {"m_sensor_z_index", K::Selector, 0, 0, IDC_SENSOR_Z_INDEX_LIST, 0},
        {"m_motor1_pole_pairs", K::Number, 1, kGain, IDC_MOTOR_1_POLE_PAIRS_FIELD, 0},
        {"m_motor2_pole_pairs", K::Number, 1, kGain, IDC_MOTOR_2_POLE_PAIRS_FIELD, 0},
        {"m_motor3_pole_pairs", K::Number, 1, kGain, IDC_MOTOR_3_POLE_PAIRS_FIELD, 0},
        {"m_motor1_dir_rev", K::Flag, 0, 0, IDC_MOTOR_1_REVERSE_CHECK, 0},
        {"m_motor2_dir_rev", K::Flag, 0, 0, IDC_MOTOR_2_REVERSE_CHECK, 0},
        {"m_motor3_dir_rev", K::Flag, 0, 0, IDC_MOTOR_3_REVERSE_CHECK, 0},
        {"m_motor1_angle_rev", K::Flag, 0, 0, IDC_ANGLE_1_REVERSE_CHECK, 0},
        {"m_motor2_angle_rev", K::Flag, 0, 0, IDC_ANGLE_2_REVERSE_CHECK, 0},
        {"m_motor3_angle_rev", K::Flag, 0, 0, IDC_ANGLE_3_REVERSE_CHECK, 0},
        {"m_roll_pid_kt", K::Number, 0, kGain, IDC_ROLL_KT_FIELD, 0},
        {"m_roll_pid_kp", K::Number, 0, kGain, IDC_ROLL_KP_FIELD, 0},
        {"m_roll_pid_ki", K::Number, 0, kGain, IDC_ROLL_KI_FIELD, 0},
        {"m_roll_pid_kd", K::Number, 0, kGain, IDC_ROLL_KD_FIELD, 0},
        {"m_roll_pid_kdp", K::Number, 0, kGain, IDC_ROLL_KDP_FIELD, 0},
        {"m_pitch_pid_kt", K::Number, 0, kGain, IDC_PITCH_KT_FIELD, 0},
        {"m_pitch_pid_kp", K::Number, 0, kGain, IDC_PITCH_KP_FIELD, 0},
        {"m_pitch_pid_ki", K::Number, 0, kGain, IDC_PITCH_KI_FIELD, 0},
        {"m_pitch_pid_kd", K::Number, 0, kGain, IDC_PITCH_KD_FIELD, 0},
        {"m_pitch_pid_kdp", K::Number, 0, kGain, IDC_PITCH_KDP_FIELD, 0},
        {"m_heading_pid_kt", K::Number, 0, kGain, IDC_YAW_KT_FIELD, 0},
        {"m_heading_pid_kp", K::Number, 0, kGain, IDC_YAW_KP_FIELD, 0},
        {"m_heading_pid_ki", K::Number, 0, kGain, IDC_YAW_KI_FIELD, 0},
        {"m_heading_pid_kd", K::Number, 0, kGain, IDC_YAW_KD_FIELD, 0},
        {"m_heading_pid_kdp", K::Number, 0, kGain, IDC_YAW_KDP_FIELD, 0},
        {"m_gb_roll_pid_kp", K::Number, 0, kGain, IDC_ROLL_ANGLE_KP_FIELD, 0},
        {"m_gb_roll_pid_ki", K::Number, 0, kGain, IDC_ROLL_ANGLE_KI_FIELD, 0},
        {"m_gb_roll_pid_kd", K::Number, 0, kGain, IDC_ROLL_ANGLE_KD_FIELD, 0},
        {"m_gb_roll_pid_kdp", K::Number, 0, kGain, IDC_ROLL_ANGLE_DP_FIELD, 0},
        {"m_gb_pitch_pid_kp", K::Number, 0, kGain, IDC_PITCH_ANGLE_KP_FIELD, 0},
        {"m_gb_pitch_pid_ki", K::Number, 0, kGain, IDC_PITCH_ANGLE_KI_FIELD, 0},
        {"m_gb_pitch_pid_kd", K::Number, 0, kGain, IDC_PITCH_ANGLE_KD_FIELD, 0},
        {"m_gb_pitch_pid_kdp", K::Number, 0, kGain, IDC_PITCH_ANGLE_DP_FIELD, 0},
        {"m_gb_heading_pid_kp", K::Number, 0, kGain, IDC_YAW_ANGLE_KP_FIELD, 0},
        {"m_gb_heading_pid_ki", K::Number, 0, kGain, IDC_YAW_ANGLE_KI_FIELD, 0},
        {"m_gb_heading_pid_kd", K::Number, 0, kGain, IDC_YAW_ANGLE_KD_FIELD, 0},
        {"m_gb_heading_pid_kdp", K::Number, 0, kGain, IDC_YAW_ANGLE_DP_FIELD, 0},
        {"m_roll_max_rate", K::Number, 0, kGain, IDC_ROLL_MAX_RATE_FIELD, 0},
        {"m_pitch_max_rate", K::Number, 0, kGain, IDC_PITCH_MAX_RATE_FIELD, 0},
        {"m_heading_max_rate", K::Number, 0, kGain, IDC_YAW_MAX_RATE_FIELD, 0},
        {"m_roll_max_power", K::Number, 0, kPower, IDC_ROLL_MAX_POWER_FIELD, IDS_ROLL_MAX_POWER_TIP},
        {"m_pitch_max_power", K::Number, 0, kPower, IDC_PITCH_MAX_POWER_FIELD, IDS_PITCH_MAX_POWER_TIP},
        {"m_heading_max_power", K::Number, 0, kPower, IDC_YAW_MAX_POWER_FIELD, IDS_YAW_MAX_POWER_TIP},
        {"m_pid_temp_kp", K::Number, 0, kGain, IDC_TEMPERATURE_KP_FIELD, IDS_TEMPERATURE_KP_TIP},
        {"m_pid_temp_ki", K::Number, 0, kGain, IDC_TEMPERATURE_KI_FIELD, IDS_TEMPERATURE_KI_TIP},
        {"m_pid_temp_kd", K::Number, 0, kGain, IDC_TEMPERATURE_KD_FIELD, IDS_TEMPERATURE_KD_TIP},
        {"m_pid_temp_kdp", K::Number, 0, kGain, IDC_TEMPERATURE_DP_FIELD, IDS_TEMPERATURE_DP_TIP},
        {"m_pid_temp_target", K::Number, 0, kGain, IDC_TEMPERATURE_TARGET_FIELD, IDS_TEMPERATURE_TARGET_TIP},
        {"m_pid_temp_max_power", K::Number, 0, kPower, IDC_TEMPERATURE_MAX_POWER_FIELD, IDS_TEMPERATURE_MAX_POWER_TIP},
        {"m_roll_pidtgain_ratio", K::Ratio, 0, 10, IDC_ROLL_ANGLE_COMPENSATION_FIELD, IDS_ROLL_ANGLE_COMPENSATION_TIP},
        {"m_pitch_pidtgain_ratio", K::Ratio, 0, 10, IDC_PITCH_ANGLE_COMPENSATION_FIELD,
         IDS_PITCH_ANGLE_COMPENSATION_TIP},
        {"m_heading_pidtgain_ratio", K::Ratio, 0, 10, IDC_YAW_ANGLE_COMPENSATION_FIELD, IDS_YAW_ANGLE_COMPENSATION_TIP},
        {"m_roll_objtrack_kp", K::Number, 0, kGain, IDC_ROLL_TRACK_KP_FIELD, IDS_ROLL_TRACK_KP_TIP},
        {"m_pitch_objtrack_kp", K::Number, 0, kGain, IDC_PITCH_TRACK_KP_FIELD, IDS_PITCH_TRACK_KP_TIP},
        {"m_heading_objtrack_kp", K::Number, 0, kGain, IDC_YAW_TRACK_KP_FIELD, IDS_YAW_TRACK_KP_TIP},
        {"m_roll_objtrack_ki", K::Number, 0, kGain, IDC_ROLL_TRACK_KI_FIELD, IDS_ROLL_TRACK_KI_TIP},
        {"m_pitch_objtrack_ki", K::Number, 0, kGain, IDC_PITCH_TRACK_KI_FIELD, IDS_PITCH_TRACK_KI_TIP},
        {"m_heading_objtrack_ki", K::Number, 0, kGain, IDC_YAW_TRACK_KI_FIELD, IDS_YAW_TRACK_KI_TIP},
        {"m_roll_objtrack_kd", K::Number, 0, kGain, IDC_ROLL_TRACK_KD_FIELD, IDS_ROLL_TRACK_KD_TIP},
        {"m_pitch_objtrack_kd", K::Number, 0, kGain, IDC_PITCH_TRACK_KD_FIELD, IDS_PITCH_TRACK_KD_TIP},
        {"m_heading_objtrack_kd", K::Number, 0, kGain, IDC_YAW_TRACK_KD_FIELD, IDS_YAW_TRACK_KD_TIP},
    }};
}();

constexpr std::optional<std::size_t> FindParameter(std::string_view key)
{
    for (std::size_t i = 0; i < kParameterTable.size(); ++i) {
        if (kParameterTable[i].key == key) {
            return i;
        }
    }
    return std::nullopt;
}

// A key written in the source, resolved to its table row while compiling: a misspelt key does
// not compile. Keys that arrive at run time go through FindParameter.
struct ParameterKey {
    consteval ParameterKey(const char* key) : index(RowOf(key)) {}  // NOLINT: implicit on purpose

    std::size_t index;

private:
    static consteval std::size_t RowOf(std::string_view key)
    {
        const std::optional<std::size_t> row = FindParameter(key);
        if (!row) {
            throw "unknown parameter key";
        }
        return *row;
    }
};

// The order in which the edit fields are rewritten: the reals in file order, except that the
// three pole-pair fields come last.
inline constexpr std::array<std::size_t, kRealParameterCount> kEditFieldOrder = [] {
    constexpr std::array<std::string_view, 3> kLast = {"m_motor1_pole_pairs", "m_motor2_pole_pairs",
                                                       "m_motor3_pole_pairs"};
    const auto comes_last = [&](std::string_view key) { return key == kLast[0] || key == kLast[1] || key == kLast[2]; };
    std::array<std::size_t, kRealParameterCount> order{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        if (IsReal(kParameterTable[i].kind) && !comes_last(kParameterTable[i].key)) {
            order[next++] = i;
        }
    }
    for (std::string_view key : kLast) {
        order[next++] = *FindParameter(key);
    }
    return order;
}();

namespace parameter_table_detail {

constexpr std::size_t CountOf(ParameterKind kind)
{
    std::size_t count = 0;
    for (const ParameterInfo& row : kParameterTable) {
        count += row.kind == kind ? 1 : 0;
    }
    return count;
}

constexpr bool KeysAreUnique()
{
    for (std::size_t i = 0; i < kParameterTable.size(); ++i) {
        if (FindParameter(kParameterTable[i].key) != i) {
            return false;
        }
    }
    return true;
}

static_assert(CountOf(ParameterKind::Number) + CountOf(ParameterKind::Ratio) == kRealParameterCount);
static_assert(CountOf(ParameterKind::Ratio) == 3);
static_assert(CountOf(ParameterKind::Selector) == 5);
static_assert(CountOf(ParameterKind::Flag) == 9);
static_assert(KeysAreUnique());

}  // namespace parameter_table_detail

}  // namespace gimbal
