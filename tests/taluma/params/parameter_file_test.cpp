/*
 * Checks how the text of a parameter file becomes one string per row of kParameterTable, with the
 * table's default wherever the file gives no value.
 */
#include "parameter_file.h"

#include <gtest/gtest.h>

namespace {

// The lookup result is used unchecked, so the key has to be in the table.
std::string TextOf(const std::array<std::string, kParameterCount>& texts, std::string_view key)
{
    return texts[*FindParameter(key)];
}

TEST(ParameterFile, MissingSectionOrKeysGiveTheTableDefaults)
{
    for (const char* file : {"", "[Param]\r\n", "[Other]\r\nm_sensor_y_index=7\r\n", "m_sensor_y_index=7\r\n"}) {
        const auto texts = ParameterFileTexts(file);
        for (std::size_t row = 0; row < kParameterCount; ++row)
            EXPECT_EQ(texts[row], kParameterTable[row].file_default) << file << " " << kParameterTable[row].key;
    }
}

TEST(ParameterFile, ValuesComeFromTheFirstParamSectionWithTheProfileRules)
{
    // Names match in any letter case, the first of two equal keys wins, blanks and quotes around a
    // value go, and 300 digits are cut to 259.
    const auto texts = ParameterFileTexts(
        "[Other]\r\nm_roll_pid_kt=9\r\n"
        "[ PARAM ]\r\nM_ROLL_PID_KT=1e3\r\nm_roll_pid_kp=  7  \r\nm_roll_pid_kp=8\r\nm_roll_pid_ki=\"12.5\"\r\n"
        "m_roll_pid_kd=" + std::string(300, '9') + "\r\n"
        "[Param]\r\nm_pitch_pid_kt=4\r\n");
    EXPECT_EQ(TextOf(texts, "m_roll_pid_kt"), "1e3");
    EXPECT_EQ(TextOf(texts, "m_roll_pid_kp"), "7");
    EXPECT_EQ(TextOf(texts, "m_roll_pid_ki"), "12.5");
    EXPECT_EQ(TextOf(texts, "m_roll_pid_kd"), std::string(259, '9'));
    EXPECT_EQ(TextOf(texts, "m_pitch_pid_kt"), "0");  // only the first section counts
    EXPECT_EQ(TextOf(texts, "m_sensor_z_index"), "2");
}

}  // namespace
