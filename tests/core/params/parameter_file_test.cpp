// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_file.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace gimbal;

namespace {

// Checks how parameter values are read from INI text and how a new file's text is made. Reading
// gives one string per table row, with the table's default where the text has no value, and TextOf
// picks the string of one key, which must exist in the table. Writing first joins a record and an
// array of integers into entries and then renders them, and the result is fed back to the reader.
std::string TextOf(const std::array<std::string, kParameterCount>& texts, std::string_view key)
{
    return texts[*FindParameter(key)];
}

// A key counts only inside [Param]: the value 7 under [Other], or before any section, leaves
// m_sensor_y_index at its default "1".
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
    // "[ PARAM ]" matches despite its blanks and case, and the first m_roll_pid_kp wins over the
    // later 8.
    const auto texts = ParameterFileTexts(
        "[Other]\r\nm_roll_pid_kt=9\r\n"
        "[ PARAM ]\r\nM_ROLL_PID_KT=1e3\r\nm_roll_pid_kp=  7  \r\nm_roll_pid_kp=8\r\nm_roll_pid_ki=\"12.5\"\r\n"
        "m_roll_pid_kd=" +
        std::string(300, '9') +
        "\r\n"
        "[Param]\r\nm_pitch_pid_kt=4\r\n");
    // Values stay texts, so "1e3" is not turned into 1000.
    EXPECT_EQ(TextOf(texts, "m_roll_pid_kt"), "1e3");
    EXPECT_EQ(TextOf(texts, "m_roll_pid_kp"), "7");
    EXPECT_EQ(TextOf(texts, "m_roll_pid_ki"), "12.5");
    // Of the 300 nines 259 remain, the same limit that CutProfileValue keeps.
    EXPECT_EQ(TextOf(texts, "m_roll_pid_kd"), std::string(259, '9'));
    EXPECT_EQ(TextOf(texts, "m_pitch_pid_kt"), "0");  // only the first section counts
    EXPECT_EQ(TextOf(texts, "m_sensor_z_index"), "2");
}

}  // namespace

namespace {

// A new file holds the section line and the 68 keys in table order, reals in their text forms,
// selectors and flags from the integers; read back, every value text is the one written.
TEST(ParameterFile, NewFileTextHoldsEveryKeyInTableOrderAndReadsBack)
{
    // Reals are taken from the record and selectors and flags from the array, whose unset rows are
    // zero.
    ParameterSet parameters;
    std::array<std::int32_t, kParameterCount> integers{};
    parameters.SetReal(*FindParameter("m_roll_pid_kp"), 12.5);
    parameters.SetReal(*FindParameter("m_pitch_pidtgain_ratio"), 2.3);
    integers[*FindParameter("m_gimbal_type")] = -1;
    integers[*FindParameter("m_motor2_dir_rev")] = 1;
    integers[*FindParameter("m_roll_pid_kt")] = 99;  // a real's row: not read

    const std::string text = NewParameterFileText(MakeParameterFileEntries(parameters, integers));
    ASSERT_TRUE(text.starts_with("[Param]\r\nm_gimbal_type=-1\r\nm_camera_type=0\r\n")) << text;
    EXPECT_TRUE(text.ends_with("\r\nm_heading_objtrack_kd=0\r\n")) << text;
    // One section line and 68 keys make 69 line ends.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 69);

    const auto texts = ParameterFileTexts(text);
    // The file holds the display text, so 12.5 comes back as 13 and its fraction is gone.
    EXPECT_EQ(TextOf(texts, "m_roll_pid_kp"), "13");
    EXPECT_EQ(TextOf(texts, "m_pitch_pidtgain_ratio"), "2.3");
    EXPECT_EQ(TextOf(texts, "m_roll_pidtgain_ratio"), "0.0");
    EXPECT_EQ(TextOf(texts, "m_motor2_dir_rev"), "1");
    EXPECT_EQ(TextOf(texts, "m_roll_pid_kt"), "0");
}

}  // namespace
