// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_table.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace gimbal;
using namespace texts;

namespace {

// Pins down the parameter table: the order of its rows, the kind, range, control and tool tip of
// sample rows, the lookup by key, and the separate order of the edit fields. A row's index is what
// ties these together, since FindParameter returns it, ParameterKey holds it and kEditFieldOrder
// lists it. The row order is also the order in which a new parameter file is written, so moving a
// row changes the files. A parameter that is added or moved has to be matched by the indices and
// counts here.
TEST(ParameterTable, FileOrderStartsWithTheTypesAndEndsWithTheTrackingGains)
{
    EXPECT_EQ(kParameterTable.front().key, "m_gimbal_type");
    EXPECT_EQ(kParameterTable[1].key, "m_camera_type");
    EXPECT_EQ(kParameterTable[8].key, "m_motor1_pole_pairs");
    EXPECT_EQ(kParameterTable[17].key, "m_roll_pid_kt");
    EXPECT_EQ(kParameterTable[56].key, "m_roll_pidtgain_ratio");
    EXPECT_EQ(kParameterTable.back().key, "m_heading_objtrack_kd");
}

TEST(ParameterTable, KindRangeAndControlOfEachGroup)
{
    // One sample row to compare with the table. A tool_tip of 0 stands for a field without a tool
    // tip.
    struct Row {
        std::string_view key;
        ParameterKind kind;
        double min;
        double max;
        int control;
        int tool_tip;
    };
    const Row rows[] = {
        {"m_gimbal_type", ParameterKind::Selector, 0, 0, IDC_GIMBAL_TYPE_LIST, 0},
        {"m_camera_type", ParameterKind::Selector, 0, 0, IDC_CAMERA_TYPE_LIST, 0},
        {"m_sensor_z_sign", ParameterKind::Flag, 0, 0, IDC_SENSOR_Z_SIGN_CHECK, 0},
        {"m_sensor_x_index", ParameterKind::Selector, 0, 0, IDC_SENSOR_X_INDEX_LIST, 0},
        {"m_sensor_y_index", ParameterKind::Selector, 0, 0, IDC_SENSOR_Y_INDEX_LIST, 0},
        {"m_sensor_z_index", ParameterKind::Selector, 0, 0, IDC_SENSOR_Z_INDEX_LIST, 0},
        {"m_motor2_pole_pairs", ParameterKind::Number, 1, 255, IDC_MOTOR_2_POLE_PAIRS_FIELD, 0},
        {"m_motor3_dir_rev", ParameterKind::Flag, 0, 0, IDC_MOTOR_3_REVERSE_CHECK, 0},
        {"m_motor1_angle_rev", ParameterKind::Flag, 0, 0, IDC_ANGLE_1_REVERSE_CHECK, 0},
        {"m_heading_pid_kdp", ParameterKind::Number, 0, 255, IDC_YAW_KDP_FIELD, 0},
        {"m_gb_pitch_pid_kdp", ParameterKind::Number, 0, 255, IDC_PITCH_ANGLE_DP_FIELD, 0},
        {"m_heading_max_rate", ParameterKind::Number, 0, 255, IDC_YAW_MAX_RATE_FIELD, 0},
        {"m_pitch_max_power", ParameterKind::Number, 0, 100, IDC_PITCH_MAX_POWER_FIELD, IDS_PITCH_MAX_POWER_TIP},
        {"m_pid_temp_target", ParameterKind::Number, 0, 255, IDC_TEMPERATURE_TARGET_FIELD, IDS_TEMPERATURE_TARGET_TIP},
        {"m_pid_temp_max_power", ParameterKind::Number, 0, 100, IDC_TEMPERATURE_MAX_POWER_FIELD,
         IDS_TEMPERATURE_MAX_POWER_TIP},
        {"m_heading_pidtgain_ratio", ParameterKind::Ratio, 0, 10, IDC_YAW_ANGLE_COMPENSATION_FIELD,
         IDS_YAW_ANGLE_COMPENSATION_TIP},
        {"m_pitch_objtrack_ki", ParameterKind::Number, 0, 255, IDC_PITCH_TRACK_KI_FIELD, IDS_PITCH_TRACK_KI_TIP},
        {"m_heading_objtrack_kd", ParameterKind::Number, 0, 255, IDC_YAW_TRACK_KD_FIELD, IDS_YAW_TRACK_KD_TIP},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const auto index = FindParameter(row.key);
        // This has to be an ASSERT, because the index is dereferenced next. A key that is not
        // found ends the test here.
        ASSERT_TRUE(index.has_value());
        const ParameterInfo& info = kParameterTable[*index];
        EXPECT_EQ(info.kind, row.kind);
        // Only numbers and ratios have their limits compared. The zeros given above for selectors
        // and flags just fill the columns and say nothing about the table.
        if (IsReal(row.kind)) {
            EXPECT_EQ(info.min, row.min);
            EXPECT_EQ(info.max, row.max);
        }
        EXPECT_EQ(info.control, row.control);
        EXPECT_EQ(info.tool_tip, row.tool_tip);
    }
}

TEST(ParameterTable, EveryRealHasOneOfTheFourRanges)
{
    // 0-255 for gains, rates and temperatures; 0-100 for the four power limits; 0-10 for the
    // ratios; 1-255 for the pole pairs.
    int gains = 0, powers = 0, ratios = 0, pole_pairs = 0;
    for (const ParameterInfo& info : kParameterTable) {
        // Selectors and flags are not counted, which leaves 54 of the 68 rows.
        if (!IsReal(info.kind)) {
            continue;
        }
        if (info.min == 0 && info.max == 255) {
            ++gains;
        } else if (info.min == 0 && info.max == 100) {
            // Ranges are compared exactly, so a row can raise one counter at most. A maximum power
            // with 0 to 100 counts here, and one changed to 0 to 99 would reach the failure below.
            ++powers;
        } else if (info.min == 0 && info.max == 10 && info.kind == ParameterKind::Ratio) {
            ++ratios;
        } else if (info.min == 1 && info.max == 255) {
            ++pole_pairs;
        } else {
            // ADD_FAILURE does not stop the loop, so one run names each row whose range fits no
            // group.
            ADD_FAILURE() << info.key << " has an unexpected range";
        }
    }
    // The four counts add up to 44 + 4 + 3 + 3 = 54, the same number as the edit fields listed in
    // the order test below. A new real parameter changes both.
    EXPECT_EQ(gains, 44);
    EXPECT_EQ(powers, 4);
    EXPECT_EQ(ratios, 3);
    EXPECT_EQ(pole_pairs, 3);
}

TEST(ParameterTable, FindParameterIsExact)
{
    // Rows count from 0, so the last of the 68 keys is row 67.
    EXPECT_EQ(FindParameter("m_gimbal_type"), 0u);
    EXPECT_EQ(FindParameter("m_heading_objtrack_kd"), 67u);
    // The lookup itself minds case, although a parameter file may spell the same key in capitals.
    // Code that takes a key from outside cannot rely on FindParameter to fold the case.
    EXPECT_EQ(FindParameter("M_GIMBAL_TYPE"), std::nullopt);
    // The beginning of a key is not enough, even when several keys start with it.
    EXPECT_EQ(FindParameter("m_roll_pid"), std::nullopt);
    EXPECT_EQ(FindParameter(""), std::nullopt);
    // ParameterKey gives the same row numbers as the lookup: m_roll_pid_kp follows m_roll_pid_kt,
    // which is row 17.
    EXPECT_EQ(ParameterKey("m_roll_pid_kp").index, 18u);
}

TEST(ParameterTable, EditFieldsAreRewrittenInTheWindowsOrder)
{
    // This order differs from the table's. The pole pairs come last here, though the first of them
    // is row 8 of the table. The PID gains run axis by axis, while the tracking gains run gain by
    // gain: kp for roll, pitch and yaw, then ki, then kd.
    const std::vector<int> expected_controls = {
        IDC_ROLL_KT_FIELD,
        IDC_ROLL_KP_FIELD,
        IDC_ROLL_KI_FIELD,
        IDC_ROLL_KD_FIELD,
        IDC_ROLL_KDP_FIELD,
        IDC_PITCH_KT_FIELD,
        IDC_PITCH_KP_FIELD,
        IDC_PITCH_KI_FIELD,
        IDC_PITCH_KD_FIELD,
        IDC_PITCH_KDP_FIELD,
        IDC_YAW_KT_FIELD,
        IDC_YAW_KP_FIELD,
        IDC_YAW_KI_FIELD,
        IDC_YAW_KD_FIELD,
        IDC_YAW_KDP_FIELD,
        IDC_ROLL_ANGLE_KP_FIELD,
        IDC_ROLL_ANGLE_KI_FIELD,
        IDC_ROLL_ANGLE_KD_FIELD,
        IDC_ROLL_ANGLE_DP_FIELD,
        IDC_PITCH_ANGLE_KP_FIELD,
        IDC_PITCH_ANGLE_KI_FIELD,
        IDC_PITCH_ANGLE_KD_FIELD,
        IDC_PITCH_ANGLE_DP_FIELD,
        IDC_YAW_ANGLE_KP_FIELD,
        IDC_YAW_ANGLE_KI_FIELD,
        IDC_YAW_ANGLE_KD_FIELD,
        IDC_YAW_ANGLE_DP_FIELD,
        IDC_ROLL_MAX_RATE_FIELD,
        IDC_PITCH_MAX_RATE_FIELD,
        IDC_YAW_MAX_RATE_FIELD,
        IDC_ROLL_MAX_POWER_FIELD,
        IDC_PITCH_MAX_POWER_FIELD,
        IDC_YAW_MAX_POWER_FIELD,
        IDC_TEMPERATURE_KP_FIELD,
        IDC_TEMPERATURE_KI_FIELD,
        IDC_TEMPERATURE_KD_FIELD,
        IDC_TEMPERATURE_DP_FIELD,
        IDC_TEMPERATURE_TARGET_FIELD,
        IDC_TEMPERATURE_MAX_POWER_FIELD,
        IDC_ROLL_ANGLE_COMPENSATION_FIELD,
        IDC_PITCH_ANGLE_COMPENSATION_FIELD,
        IDC_YAW_ANGLE_COMPENSATION_FIELD,
        IDC_ROLL_TRACK_KP_FIELD,
        IDC_PITCH_TRACK_KP_FIELD,
        IDC_YAW_TRACK_KP_FIELD,
        IDC_ROLL_TRACK_KI_FIELD,
        IDC_PITCH_TRACK_KI_FIELD,
        IDC_YAW_TRACK_KI_FIELD,
        IDC_ROLL_TRACK_KD_FIELD,
        IDC_PITCH_TRACK_KD_FIELD,
        IDC_YAW_TRACK_KD_FIELD,
        IDC_MOTOR_1_POLE_PAIRS_FIELD,
        IDC_MOTOR_2_POLE_PAIRS_FIELD,
        IDC_MOTOR_3_POLE_PAIRS_FIELD,
    };
    std::vector<int> controls;
    std::vector<int> tool_tips;
    // The entries are row indices into the table, so the controls are looked up and not stored a
    // second time.
    for (std::size_t index : kEditFieldOrder) {
        // Only numbers and ratios belong in this order. The controls of selectors and flags are
        // lists and check boxes.
        EXPECT_TRUE(IsReal(kParameterTable[index].kind));
        controls.push_back(kParameterTable[index].control);
        // Fields without a tool tip are skipped, so 21 ids remain of the 54 fields.
        if (kParameterTable[index].tool_tip != 0) {
            tool_tips.push_back(kParameterTable[index].tool_tip);
        }
    }
    // Comparing the whole vectors also checks their length, so a row that is left out or listed
    // twice fails here as well as one out of place.
    EXPECT_EQ(controls, expected_controls);
    // Walking the edit fields meets the tool tips in the order in which they are set up.
    const std::vector<int> expected_tool_tips = {
        IDS_ROLL_MAX_POWER_TIP,          IDS_PITCH_MAX_POWER_TIP,          IDS_YAW_MAX_POWER_TIP,
        IDS_TEMPERATURE_KP_TIP,          IDS_TEMPERATURE_KI_TIP,           IDS_TEMPERATURE_KD_TIP,
        IDS_TEMPERATURE_DP_TIP,          IDS_TEMPERATURE_TARGET_TIP,       IDS_TEMPERATURE_MAX_POWER_TIP,
        IDS_ROLL_ANGLE_COMPENSATION_TIP, IDS_PITCH_ANGLE_COMPENSATION_TIP, IDS_YAW_ANGLE_COMPENSATION_TIP,
        IDS_ROLL_TRACK_KP_TIP,           IDS_PITCH_TRACK_KP_TIP,           IDS_YAW_TRACK_KP_TIP,
        IDS_ROLL_TRACK_KI_TIP,           IDS_PITCH_TRACK_KI_TIP,           IDS_YAW_TRACK_KI_TIP,
        IDS_ROLL_TRACK_KD_TIP,           IDS_PITCH_TRACK_KD_TIP,           IDS_YAW_TRACK_KD_TIP};
    EXPECT_EQ(tool_tips, expected_tool_tips);
}

}  // namespace
