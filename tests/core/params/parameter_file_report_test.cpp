// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_file_report.h"

#include "text_ids.h"

#include <gtest/gtest.h>

using namespace gimbal;
using namespace texts;

namespace {

// Checks the wording that a parameter file's reading is turned into, in English and Chinese. File
// text goes through ReadParameterFile, and the reading then goes to a report function: one gives a
// refusal text id, one counts the faulty keys in words, and one gives the status line with its
// fault flag. The fault-free file is not typed out but written from a ParameterSet, so it follows
// the parameter table.
TEST(ParameterFileReport, CountsWhatWasWrongInBothLanguages)
{
    const std::string complete = NewParameterFileText(MakeParameterFileEntries(
        [] {
            ParameterSet parameters;
            // Pole pairs start at 1, so a set that leaves them at zero would be written as a file
            // with three keys out of range.
            for (const char* key : {"m_motor1_pole_pairs", "m_motor2_pole_pairs", "m_motor3_pole_pairs"})
                parameters.SetReal(*FindParameter(key), 1);
            return parameters;
        }(),
        {}));
    const auto without = [&](std::string text, std::initializer_list<const char*> keys) {
        for (const char* key : keys) {
            // The "=" keeps the search from matching a longer key with the same beginning. The key
            // must be in the text, because erase throws when find gives npos.
            const std::size_t at = text.find(std::string(key) + "=");
            text.erase(at, text.find('\n', at) + 1 - at);
        }
        return text;
    };
    // Missing keys are counted out of 68. The last case names three keys, so 65 are missing; x is
    // unreadable, 101 is above 100 and 3 is no flag value.
    const struct {
        std::string file;
        const char* english;
        const char* chinese;
    } cases[] = {
        {complete, "", ""},
        {"[Param]\r\nm_roll_pid_kp=42\r\nm_pitch_pid_kp=abc\r\n",
         "Parameter File Incomplete: 66 Keys Missing, 1 Unreadable", "参数文件不完整：缺少66项，1项无法读取"},
        {without(complete, {"m_roll_pid_kd"}), "Parameter File Incomplete: 1 Key Missing", "参数文件不完整：缺少1项"},
        {without(complete, {"m_roll_pid_kd"}) + "m_roll_pid_kd=300\r\n", "Parameter File Has Faults: 1 Out Of Range",
         "参数文件有误：1项超出范围"},
        {"[Param]\r\nm_roll_pid_kp=x\r\nm_roll_max_power=101\r\nm_motor1_dir_rev=3\r\n",
         "Parameter File Incomplete: 65 Keys Missing, 1 Unreadable, 2 Out Of Range",
         "参数文件不完整：缺少65项，1项无法读取，2项超出范围"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        const ParameterFileReading reading = ReadParameterFile(c.file);
        EXPECT_EQ(ParameterFileRefusalText(reading), 0);
        EXPECT_EQ(ParameterFileFaultText(reading, Language::English), c.english);
        EXPECT_EQ(ParameterFileFaultText(reading, Language::Chinese), c.chinese);
    }
}

TEST(ParameterFileReport, FilesWithNothingToTakeAreRefusedForTheirReason)
{
    // The key is known here, but it stands before any section line, so the missing section is the
    // reason given.
    EXPECT_EQ(ParameterFileRefusalText(ReadParameterFile("m_roll_pid_kp=1\r\n")), IDS_PARAMETER_FILE_NO_SECTION);
    EXPECT_EQ(ParameterFileRefusalText(ReadParameterFile("[Param]\r\nroll=1\r\n")), IDS_PARAMETER_FILE_NO_KNOWN_KEY);
}

TEST(ParameterFileReport, TheStatusLineIsAFaultUnlessTheFileIsComplete)
{
    const ParameterFileStatus refused = ParameterFileLoadStatus(ReadParameterFile(""), Language::Chinese);
    EXPECT_EQ(refused.text, "不是参数文件：没有[Param]段!");
    EXPECT_TRUE(refused.fault);
    const ParameterFileStatus incomplete =
        ParameterFileLoadStatus(ReadParameterFile("[Param]\r\nm_roll_pid_kp=1\r\n"), Language::English);
    // One key of 68 is present and in range, which leaves 67 missing.
    EXPECT_EQ(incomplete.text, "Parameter File Incomplete: 67 Keys Missing");
    EXPECT_TRUE(incomplete.fault);
    ParameterSet in_range;
    for (const char* key : {"m_motor1_pole_pairs", "m_motor2_pole_pairs", "m_motor3_pole_pairs"})
        in_range.SetReal(*FindParameter(key), 1);
    const ParameterFileStatus complete = ParameterFileLoadStatus(
        ReadParameterFile(NewParameterFileText(MakeParameterFileEntries(in_range, {}))), Language::English);
    EXPECT_EQ(complete.text, "Open Parameter From File Ok");
    EXPECT_FALSE(complete.fault);
}

}  // namespace
