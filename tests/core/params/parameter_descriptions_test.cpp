// SPDX-License-Identifier: GPL-3.0-or-later
// The names themselves are held to the dialog layout's captions by the layout's test.
#include "parameter_descriptions.h"

#include <gtest/gtest.h>

#include <set>

using namespace gimbal;
using namespace texts;

namespace {

// Checks the wording attached to the parameter table in English and Chinese: group captions, row
// names and the longer descriptions. GroupRows gives the table rows of a group, and those rows are
// the index that ParameterName and ParameterDescriptionText take. The tests only read fixed
// tables, so their order does not matter. The row counts are written out here, so adding a
// parameter to a group means changing its count as well.
TEST(ParameterDescriptions, EveryRowIsNamedInBothLanguagesAndEachGroupHoldsItsFrame)
{
    const struct {
        ParameterGroup group;
        std::size_t rows;
        const char* english;
        const char* chinese;
    } groups[] = {
        {ParameterGroup::RollAxis, 15, "Roll Parameter", "滚转设置"},
        {ParameterGroup::PitchAxis, 15, "Pitch Parameter", "俯仰设置"},
        {ParameterGroup::YawAxis, 15, "Yaw Parameter", "指向设置"},
        {ParameterGroup::TemperatureControl, 6, "Temperature Control", "温度控制"},
        {ParameterGroup::Motor, 9, "Motor Parameter", "电机设置"},
        {ParameterGroup::Sensor, 6, "Sensor Parameter", "传感器设置"},
        {ParameterGroup::GimbalAndCameraType, 2, "Gimbal And Camera Type", "云台和相机类型"},
    };
    std::size_t total = 0;
    for (const auto& g : groups) {
        SCOPED_TRACE(g.english);
        EXPECT_EQ(GroupRows(g.group).size(), g.rows);
        EXPECT_EQ(GroupName(g.group, Language::English), g.english);
        EXPECT_EQ(GroupName(g.group, Language::Chinese), g.chinese);
        // The sum is compared with the table size after the loop: three axes of 15, then 6, 9, 6
        // and 2 make 68. A row left out of the groups would make it fall short.
        total += g.rows;
        // Within a group, no two rows share a name: each row can be told apart by it.
        for (Language language : {Language::English, Language::Chinese}) {
            // The set holds views, not copies, so the names must live in storage that outlasts the
            // call.
            std::set<std::string_view> names;
            for (std::size_t row : GroupRows(g.group)) {
                EXPECT_FALSE(ParameterName(row, language).empty()) << kParameterTable[row].key;
                names.insert(ParameterName(row, language));
            }
            // A set drops repeats, so two rows with the same name would leave it smaller than the
            // group.
            EXPECT_EQ(names.size(), g.rows);
        }
    }
    EXPECT_EQ(total, kParameterCount);
    EXPECT_EQ(ParameterName(*FindParameter("m_gimbal_type"), Language::English), "Gimbal Type");
    EXPECT_EQ(ParameterName(*FindParameter("m_camera_type"), Language::Chinese), "相机类型");
}

TEST(ParameterDescriptions, DescriptionsAreTheToolTipsWithoutTheirLabelAndRange)
{
    // Some rows have no description. They give an empty text in both languages rather than falling
    // back on the row's name or key.
    const struct {
        const char* key;
        const char* english;
        const char* chinese;
    } cases[] = {
        {"m_roll_max_power", "Normal Run Max Power", "运行最大功率"},
        {"m_pid_temp_kd", "Temperature Control KD", "温度控制微分系数"},
        {"m_pitch_pidtgain_ratio", "VFC Roll 45 -> Pitch And Yaw Pid Gain Compensation",
         "飞控滚转为45度时俯仰和指向PID增益补偿系数"},
        {"m_heading_objtrack_ki", "Object Tracking Gain KI", "目标跟踪积分系数"},
        {"m_roll_pid_kp", "", ""},
        {"m_gimbal_type", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParameterDescriptionText(*FindParameter(c.key), Language::English), c.english) << c.key;
        EXPECT_EQ(ParameterDescriptionText(*FindParameter(c.key), Language::Chinese), c.chinese) << c.key;
    }
    std::size_t described = 0;
    // Counts the English descriptions only. A description added or removed changes the 21 below.
    for (std::size_t row = 0; row < kParameterCount; ++row)
        described += ParameterDescriptionText(row, Language::English).empty() ? 0 : 1;
    EXPECT_EQ(described, 21u);
}

}  // namespace
