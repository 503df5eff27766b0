// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_file.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace gimbal;

namespace {

using State = ParameterFileKeyState;

// Checks how parameter file text becomes a ParameterFileReading and how a new file's text is made.
// The reading tests pass small texts to ReadParameterFile and look at the state, value and text
// kept for a key, which is found by its row in the parameter table. They also check the counts and
// the refusal that follow from those states. The last test goes the other way, from a ParameterSet
// and an integer array to text, and reads that text back. FileWith builds the one-key files for
// the table of cases.
std::string FileWith(std::string_view key, std::string_view value)
{
    return "[Param]\r\n" + std::string(key) + "=" + std::string(value) + "\r\n";
}

// What each key's text says, by kind: whole numbers inside the range are present; text that is
// not wholly a number is unreadable but still reads as far as it goes; numbers outside the range
// are out of range and keep their value for the load to limit.
TEST(ParameterFile, EachKeyIsPresentUnreadableOrOutOfRangeByItsWholeText)
{
    // The kind of a key decides what counts as a number. 12.5 is present for a gain, but 1.5 for a
    // flag is unreadable and keeps the 1 read before the point. In the same way 12abc keeps 12 and
    // 1e keeps 1, while text with no leading number gives 0. Both ends of a range belong to it:
    // 255 and 10.0 are present, 10.1 is not.
    const struct {
        const char* key;
        const char* text;
        State state;
        double value;
    } cases[] = {
        {"m_roll_pid_kp", "7", State::Present, 7},
        {"m_roll_pid_kp", "  7  ", State::Present, 7},
        {"m_roll_pid_kp", "\"12.5\"", State::Present, 12.5},
        {"m_roll_pid_kp", "255", State::Present, 255},
        {"m_roll_pid_kp", "2.5e1", State::Present, 25},
        {"m_roll_pid_kp", "1e3", State::OutOfRange, 1000},
        {"m_roll_pid_kp", "-5", State::OutOfRange, -5},
        {"m_roll_pid_kp", "abc", State::Unreadable, 0},
        {"m_roll_pid_kp", "12abc", State::Unreadable, 12},
        {"m_roll_pid_kp", "1e", State::Unreadable, 1},
        {"m_roll_pid_kp", "", State::Unreadable, 0},
        {"m_roll_pid_kp", "-", State::Unreadable, 0},
        {"m_motor1_pole_pairs", "0", State::OutOfRange, 0},
        {"m_roll_max_power", "200", State::OutOfRange, 200},
        {"m_roll_pidtgain_ratio", "10.0", State::Present, 10},
        {"m_roll_pidtgain_ratio", "10.1", State::OutOfRange, 10.1},
        {"m_motor2_dir_rev", "1", State::Present, 1},
        {"m_motor2_dir_rev", "2", State::OutOfRange, 2},
        {"m_motor2_dir_rev", "1.5", State::Unreadable, 1},
        {"m_sensor_x_index", "-1", State::Present, -1},
        {"m_sensor_x_index", "2", State::Present, 2},
        {"m_sensor_x_index", "3", State::OutOfRange, 3},
        {"m_gimbal_type", "40", State::Present, 40},
        {"m_gimbal_type", "-2", State::OutOfRange, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        const ParameterFileReading reading = ReadParameterFile(FileWith(c.key, c.text));
        // The row from FindParameter is also the index into the reading's keys. The dereference
        // needs a key that is in the table.
        const ParameterFileKey& key = reading.keys[*FindParameter(c.key)];
        EXPECT_EQ(key.state, c.state);
        EXPECT_EQ(key.value, c.value);
        // A key counts as known by its name, so an unreadable or out of range value still gives 1
        // here, and the other 67 keys are missing.
        EXPECT_EQ(reading.known_keys, 1u);
        EXPECT_EQ(reading.CountOf(State::Missing), kParameterCount - 1);
    }
}

TEST(ParameterFile, WithoutTheSectionOrAKnownKeyNothingCanBeTaken)
{
    // The last case has the section but nothing to take from it: m_roll_pid_kpx only begins like a
    // known key, note is unknown, and the real m_roll_pid_kp stands under another section.
    const struct {
        const char* file;
        bool has_section;
    } cases[] = {
        {"", false},
        {"m_roll_pid_kp=7\r\n", false},
        {"[Other]\r\nm_roll_pid_kp=7\r\n", false},
        {"[Param]\r\n", true},
        {"[Param]\r\nm_roll_pid_kpx=7\r\nnote=1\r\n[Other]\r\nm_roll_pid_kp=7\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ParameterFileReading reading = ReadParameterFile(c.file);
        EXPECT_EQ(reading.has_section, c.has_section);
        EXPECT_EQ(reading.known_keys, 0u);
        EXPECT_TRUE(reading.Refused());
        // A refused reading still has an entry for each of the 68 keys, so counting and indexing
        // work on it as on any other.
        EXPECT_EQ(reading.CountOf(State::Missing), kParameterCount);
    }
}

TEST(ParameterFile, KeysComeFromTheFirstParamSectionWithTheProfileRules)
{
    // The first section that matches is "[ PARAM ]", since case and the blanks inside the brackets
    // do not matter. The value under [Other] and the second [Param] section are both passed over.
    const ParameterFileReading reading =
        ReadParameterFile("[Other]\r\nm_roll_pid_kt=9\r\n"
                          "[ PARAM ]\r\nM_ROLL_PID_KT=1e3\r\nm_roll_pid_kp=8\r\nm_roll_pid_kp=abc\r\nm_roll_pid_kd=" +
                          std::string(300, '9') + "\r\n[Param]\r\nm_pitch_pid_kt=4\r\n");
    EXPECT_FALSE(reading.Refused());
    // The three keys are kt, kp and kd of the roll axis. The repeated kp line adds nothing to the
    // count.
    EXPECT_EQ(reading.known_keys, 3u);
    EXPECT_EQ(reading.keys[*FindParameter("m_roll_pid_kt")].text, "1e3");
    EXPECT_EQ(reading.keys[*FindParameter("m_roll_pid_kp")].state, State::Present);  // the first line counts
    // Of the 300 nines 259 are kept. That is still a finite number, about 1e259, so the key is out
    // of range and not unreadable.
    EXPECT_EQ(reading.keys[*FindParameter("m_roll_pid_kd")].text, std::string(259, '9'));
    EXPECT_EQ(reading.keys[*FindParameter("m_pitch_pid_kt")].state, State::Missing);  // only the first section
    EXPECT_EQ(reading.keys[*FindParameter("m_pitch_pid_kt")].text, "");
    EXPECT_EQ(reading.RowsIn(State::OutOfRange),
              (std::vector<std::size_t>{*FindParameter("m_roll_pid_kt"), *FindParameter("m_roll_pid_kd")}));
    EXPECT_FALSE(reading.Complete());
}

}  // namespace

namespace {

// A new file holds the section line and the 68 keys in table order, reals in their text forms,
// selectors and flags from the integers; read back, every value text is the one written.
TEST(ParameterFile, NewFileTextHoldsEveryKeyInTableOrderAndReadsBack)
{
    ParameterSet parameters;
    // The braces set the integers to zero, so selectors and flags that are not assigned below are
    // written as 0.
    std::array<std::int32_t, kParameterCount> integers{};
    parameters.SetReal(*FindParameter("m_roll_pid_kp"), 12.5);
    parameters.SetReal(*FindParameter("m_pitch_pidtgain_ratio"), 2.3);
    integers[*FindParameter("m_gimbal_type")] = -1;
    integers[*FindParameter("m_motor2_dir_rev")] = 1;
    integers[*FindParameter("m_roll_pid_kt")] = 99;  // a real's row: not read

    const std::string text = NewParameterFileText(MakeParameterFileEntries(parameters, integers));
    ASSERT_TRUE(text.starts_with("[Param]\r\nm_gimbal_type=-1\r\nm_camera_type=0\r\n")) << text;
    EXPECT_TRUE(text.ends_with("\r\nm_heading_objtrack_kd=0\r\n")) << text;
    // One line end for the section line and one for each of the 68 keys.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 69);

    const ParameterFileReading reading = ReadParameterFile(text);
    EXPECT_EQ(reading.known_keys, kParameterCount);
    // The record's pole pairs were never limited to their range.
    EXPECT_EQ(reading.RowsIn(State::OutOfRange),
              (std::vector<std::size_t>{*FindParameter("m_motor1_pole_pairs"), *FindParameter("m_motor2_pole_pairs"),
                                        *FindParameter("m_motor3_pole_pairs")}));
    const auto text_of = [&](const char* key) { return reading.keys[*FindParameter(key)].text; };
    // A plain number is written without decimals, and 12.5 rounds up to 13.
    EXPECT_EQ(text_of("m_roll_pid_kp"), "13");
    EXPECT_EQ(text_of("m_pitch_pidtgain_ratio"), "2.3");
    // A ratio keeps one decimal even when it is zero, unlike the plain 0 of the other reals.
    EXPECT_EQ(text_of("m_roll_pidtgain_ratio"), "0.0");
    EXPECT_EQ(text_of("m_motor2_dir_rev"), "1");
    // The text comes from the ParameterSet, where this gain was left at zero, and not from the 99
    // in the integer array.
    EXPECT_EQ(text_of("m_roll_pid_kt"), "0");
}

}  // namespace
