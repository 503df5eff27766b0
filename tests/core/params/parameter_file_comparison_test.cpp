// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_file_comparison.h"

#include "parameter_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace gimbal;

namespace {

// A window whose every row shows its value's text form for a record of small distinct values.
ParameterTexts WindowTexts()
{
    ParameterTexts texts;
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const ParameterInfo& parameter = kParameterTable[row];
        // Reals run from 1 to 7 and the rest alternate between 0 and 1, by row number. Starting at
        // 1 keeps pole pairs within their range, and staying at 7 or below suits the gain ratios.
        // A row's exact value therefore depends on its place in the table.
        texts[row] = IsReal(parameter.kind) ? FormatParameter(parameter, 1.0 + static_cast<double>(row % 7))
                                            : std::to_string(row % 2);
    }
    return texts;
}

// The file the window would save, with some lines replaced and some taken out.
std::string FileOf(const ParameterTexts& window, const std::vector<std::pair<std::string, std::string>>& replaced,
                   const std::vector<std::string>& removed)
{
    // The section line is required: a file without it gives no rows, as the last test shows.
    std::string file = "[Param]\r\n";
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const std::string key(kParameterTable[row].key);
        // Removal is checked first, so a key that is both removed and replaced is left out.
        if (std::find(removed.begin(), removed.end(), key) != removed.end())
            continue;
        std::string value = window[row];
        // The replacement is written as given, without formatting, which lets a test put in
        // unreadable text or another spelling of the same number.
        for (const auto& [replaced_key, text] : replaced)
            if (replaced_key == key)
                value = text;
        file += key + "=" + value + "\r\n";
    }
    return file;
}

// A comparison row holds only its table index; this turns it back into the key for readable
// expectations.
std::string Key(const FileComparisonRow& row)
{
    return std::string(kParameterTable[row.row].key);
}

// Only what taking would change is a row to take: values alike in their text form (1.0 and 1, a
// typed 3.6 and the file's 4) are no rows; missing and unreadable keys are rows of their own,
// unchecked.
TEST(FileComparison, DifferingMissingAndUnreadableKeysInTableOrder)
{
    ParameterTexts window = WindowTexts();
    // Typed with a fraction this field does not show. Its text form is 4, which is what the file
    // below holds, so the row must not be listed.
    window[ParameterKey("m_pitch_pid_kd").index] = "3.6";
    const std::string file =
        FileOf(window,
               {{"m_roll_pid_kp", "42"},
                {"m_roll_pid_ki", "abc"},
                {"m_motor1_dir_rev", window[ParameterKey("m_motor1_dir_rev").index] == "1" ? "0" : "1"},
                {"m_roll_pidtgain_ratio", "7.25"},
                {"m_pitch_pid_kd", "4"},
                {"m_roll_pid_kt", window[ParameterKey("m_roll_pid_kt").index] + ".0"},
                {"m_heading_max_power", "300"}},
               {"m_camera_type", "m_yaw_unknown", "m_heading_objtrack_kd"});
    // Of seven replacements two are alike in text form, m_pitch_pid_kd and m_roll_pid_kt, which
    // leaves five rows. The missing camera type and heading gain make seven. Taking out
    // m_yaw_unknown has no effect, as it is not a key of the table.
    const std::vector<FileComparisonRow> rows = CompareWithWindow(ReadParameterFile(file), window);
    // Must hold before the loop, which uses the same index for the expected table of seven.
    ASSERT_EQ(rows.size(), 7u);
    const struct {
        const char* key;
        FileComparisonKind kind;
        const char* file_text;
        bool checked;
    } expected[] = {
        {"m_camera_type", FileComparisonKind::Missing, "", false},
        {"m_motor1_dir_rev", FileComparisonKind::Differs, nullptr, true},
        {"m_roll_pid_kp", FileComparisonKind::Differs, "42", true},
        {"m_roll_pid_ki", FileComparisonKind::Unreadable, "abc", false},
        {"m_heading_max_power", FileComparisonKind::Differs, "300", true},
        {"m_roll_pidtgain_ratio", FileComparisonKind::Differs, "7.3", true},
        {"m_heading_objtrack_kd", FileComparisonKind::Missing, "", false},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(Key(rows[i]), expected[i].key) << i;
        EXPECT_EQ(rows[i].kind, expected[i].kind) << expected[i].key;
        // A null text skips this check: the flag was flipped from whatever the window held, so its
        // value depends on the row number. Elsewhere the file's text appears in the field's own
        // form, 7.25 as "7.3", or as it was written when unreadable.
        if (expected[i].file_text != nullptr) {
            EXPECT_EQ(rows[i].file_text, expected[i].file_text) << expected[i].key;
        }
        EXPECT_EQ(rows[i].checked, expected[i].checked) << expected[i].key;
    }
}

TEST(FileComparison, ARefusedFileOrTheWindowsOwnGiveNoRows)
{
    const ParameterTexts window = WindowTexts();
    EXPECT_TRUE(CompareWithWindow(ReadParameterFile(FileOf(window, {}, {})), window).empty());
    // No section line here, and no known key in the next file. Both must give nothing at all, not
    // a Missing row for each parameter.
    EXPECT_TRUE(CompareWithWindow(ReadParameterFile("m_roll_pid_kp=3\r\n"), window).empty());
    EXPECT_TRUE(CompareWithWindow(ReadParameterFile("[Param]\r\nsomething=3\r\n"), window).empty());
}

}  // namespace
