// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_table.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace gimbal;

namespace {

TEST(ParameterTable, FileOrderStartsWithTheTypesAndEndsWithTheTrackingGains)
{
    EXPECT_EQ(kParameterTable.front().key, "m_gimbal_type");
    EXPECT_EQ(kParameterTable[1].key, "m_camera_type");
    EXPECT_EQ(kParameterTable[8].key, "m_motor1_pole_pairs");
    EXPECT_EQ(kParameterTable[17].key, "m_roll_pid_kt");
    EXPECT_EQ(kParameterTable[56].key, "m_roll_pidtgain_ratio");
    EXPECT_EQ(kParameterTable.back().key, "m_heading_objtrack_kd");
}

TEST(ParameterTable, KindRangeDefaultAndControlOfEachGroup)
{
    struct Row {
        std::string_view key;
        ParameterKind kind;
        double min;
        double max;
        std::string_view file_default;
        int control;
        int tool_tip;
    };
    const Row rows[] = {
        {"m_gimbal_type", ParameterKind::Selector, 0, 0, "0", 1003, 0},
        {"m_camera_type", ParameterKind::Selector, 0, 0, "0", 1004, 0},
        {"m_sensor_z_sign", ParameterKind::Flag, 0, 0, "0", 1132, 0},
        {"m_sensor_x_index", ParameterKind::Selector, 0, 0, "0", 1005, 0},
        {"m_sensor_y_index", ParameterKind::Selector, 0, 0, "1", 1006, 0},
        {"m_sensor_z_index", ParameterKind::Selector, 0, 0, "2", 1085, 0},
        {"m_motor2_pole_pairs", ParameterKind::Number, 1, 255, "0", 1081, 0},
        {"m_motor3_dir_rev", ParameterKind::Flag, 0, 0, "0", 1129, 0},
        {"m_motor1_angle_rev", ParameterKind::Flag, 0, 0, "0", 1124, 0},
        {"m_heading_pid_kdp", ParameterKind::Number, 0, 255, "0", 1143, 0},
        {"m_gb_pitch_pid_kdp", ParameterKind::Number, 0, 255, "0", 1062, 0},
        {"m_heading_max_rate", ParameterKind::Number, 0, 255, "0", 1057, 0},
        {"m_pitch_max_power", ParameterKind::Number, 0, 100, "0", 1093, 211},
        {"m_pid_temp_target", ParameterKind::Number, 0, 255, "0", 1095, 217},
        {"m_pid_temp_max_power", ParameterKind::Number, 0, 100, "0", 1099, 218},
        {"m_heading_pidtgain_ratio", ParameterKind::Ratio, 0, 10, "0", 1123, 224},
        {"m_pitch_objtrack_ki", ParameterKind::Number, 0, 255, "0", 1146, 244},
        {"m_heading_objtrack_kd", ParameterKind::Number, 0, 255, "0", 1106, 221},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const auto index = FindParameter(row.key);
        ASSERT_TRUE(index.has_value());
        const ParameterInfo& info = kParameterTable[*index];
        EXPECT_EQ(info.kind, row.kind);
        if (IsReal(row.kind)) {
            EXPECT_EQ(info.min, row.min);
            EXPECT_EQ(info.max, row.max);
        }
        EXPECT_EQ(info.file_default, row.file_default);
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
        if (!IsReal(info.kind)) {
            continue;
        }
        if (info.min == 0 && info.max == 255) {
            ++gains;
        } else if (info.min == 0 && info.max == 100) {
            ++powers;
        } else if (info.min == 0 && info.max == 10 && info.kind == ParameterKind::Ratio) {
            ++ratios;
        } else if (info.min == 1 && info.max == 255) {
            ++pole_pairs;
        } else {
            ADD_FAILURE() << info.key << " has an unexpected range";
        }
    }
    EXPECT_EQ(gains, 44);
    EXPECT_EQ(powers, 4);
    EXPECT_EQ(ratios, 3);
    EXPECT_EQ(pole_pairs, 3);
}

TEST(ParameterTable, FindParameterIsExact)
{
    EXPECT_EQ(FindParameter("m_gimbal_type"), 0u);
    EXPECT_EQ(FindParameter("m_heading_objtrack_kd"), 67u);
    EXPECT_EQ(FindParameter("M_GIMBAL_TYPE"), std::nullopt);
    EXPECT_EQ(FindParameter("m_roll_pid"), std::nullopt);
    EXPECT_EQ(FindParameter(""), std::nullopt);
    EXPECT_EQ(ParameterKey("m_roll_pid_kp").index, 18u);
}

TEST(ParameterTable, EditFieldsAreRewrittenInTheWindowsOrder)
{
    const std::vector<int> expected_controls = {
        1019, 1023, 1024, 1025, 1141, 1039, 1040, 1041, 1042, 1142, 1050, 1051, 1052, 1053,
        1143, 1035, 1034, 1036, 1045, 1047, 1043, 1044, 1062, 1079, 1078, 1080, 1100, 1038,
        1049, 1057, 1077, 1093, 1097, 1090, 1094, 1098, 1091, 1095, 1099, 1108, 1109, 1123,
        1136, 1137, 1138, 1145, 1146, 1147, 1092, 1096, 1106, 1076, 1081, 1140,
    };
    std::vector<int> controls;
    std::vector<int> tool_tips;
    for (std::size_t index : kEditFieldOrder) {
        EXPECT_TRUE(IsReal(kParameterTable[index].kind));
        controls.push_back(kParameterTable[index].control);
        if (kParameterTable[index].tool_tip != 0) {
            tool_tips.push_back(kParameterTable[index].tool_tip);
        }
    }
    EXPECT_EQ(controls, expected_controls);
    // Walking the edit fields meets the tool tips in the order in which they are set up.
    const std::vector<int> expected_tool_tips = {210, 211, 212, 213, 214, 215, 216, 217, 218, 222, 223,
                                                 224, 225, 226, 227, 243, 244, 245, 219, 220, 221};
    EXPECT_EQ(tool_tips, expected_tool_tips);
}

}  // namespace
