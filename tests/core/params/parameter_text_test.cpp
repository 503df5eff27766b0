// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace gimbal;

namespace {

// Checks the way from typed text to numbers and back. ParseNumber and ParseInteger read what they
// can at the start of a text, give zero when there is nothing to read and stop at the largest
// value of the type when the number is too big. ClampToRange then limits a value and tells whether
// it was inside, and FormatParameter writes it with the precision of its parameter. The last two
// tests chain formatting and parsing, because a value has to survive that round trip. kLargest is
// the value that an overflowing number ends at.
constexpr double kLargest = std::numeric_limits<double>::max();

// The longest start of the text that forms a number counts and the rest is ignored. There is no
// error result, so "abc" and "0" cannot be told apart.
TEST(ParseNumber, ReadsTheNumberAtTheStartOfTheText)
{
    struct Case {
        std::string text;
        double expected;
    };
    // Leading white space of any sort is skipped, but a blank after the sign ends the number. A
    // comma is no decimal point, so "1,5" is 1. "2D-1" is 2 times 10 to the power -1, or 0.2, and
    // "0x1A" stops at the x. Some exponents have too many digits for an integer type, yet must
    // still end at the largest double or at zero.
    const Case cases[] = {
        {"12", 12.0},
        {"12abc", 12.0},
        {"abc", 0.0},
        {"", 0.0},
        {"   7.5", 7.5},
        {" \t\r\n\v\f3", 3.0},
        {"7 ", 7.0},
        {"1 2", 1.0},
        {"-3.25", -3.25},
        {"+4.5", 4.5},
        {"007", 7.0},
        {"2.3", 2.3},
        {".5", 0.5},
        {"5.", 5.0},
        {"-.5x", -0.5},
        {"12.5", 12.5},
        {"1.5.2", 1.5},
        {"1,5", 1.0},
        // Exponents with any of the four letters, signed or not.
        {"1e3", 1000.0},
        {"1E3", 1000.0},
        {"2d2", 200.0},
        {"2D-1", 0.2},
        {"2.5e+1", 25.0},
        {"1e0003", 1000.0},
        {"1.5e2.7", 150.0},
        {"0.000001e6", 1.0},
        {"12000e-3", 12.0},
        // An exponent letter without digits is not part of the number.
        {"5e", 5.0},
        {"5e+", 5.0},
        {"5Dx", 5.0},
        // No digits at the start.
        {".", 0.0},
        {"-", 0.0},
        {"+", 0.0},
        {"--1", 0.0},
        {"+-1", 0.0},
        {"- 1", 0.0},
        {"e5", 0.0},
        {".e5", 0.0},
        {"0x1A", 0.0},
        {"inf", 0.0},
        {"nan", 0.0},
        {"\xe4\xb8\x80", 0.0},
        // Beyond the doubles: the largest double of that sign, or zero.
        {"1e999", kLargest},
        {"-1e999", -kLargest},
        {"1e99999999999999999999999", kLargest},
        {"1e-999", 0.0},
        {"1e-99999999999999999999999", 0.0},
        {"0.00000000000000000000000000000000000000000001e400", kLargest},
        {"100000000000000000000000000000000000000000000e-400", 0.0},
    };
    // The comparison is exact, so parsing must arrive at the very double that the compiler makes
    // of the literal.
    for (const Case& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(ParseNumber(c.text), c.expected);
    }
}

TEST(ParseNumber, KeepsFullPrecisionOfLongTexts)
{
    // The digits beyond a double's precision must not disturb the result. In the third and fourth
    // lines the exponent cancels 300 zeros, as in 10^300 times 10^-300 = 1, so the position of the
    // point and the exponent have to be combined. The last line shows that the smallest positive
    // double is not flushed to zero.
    EXPECT_EQ(ParseNumber("0.1000000000000000055511151231257827"), 0.1);
    EXPECT_EQ(ParseNumber("1.7976931348623157e308"), kLargest);
    EXPECT_EQ(ParseNumber("0." + std::string(300, '0') + "1e301"), 1.0);
    EXPECT_EQ(ParseNumber("1" + std::string(300, '0') + "e-300"), 1.0);
    EXPECT_EQ(ParseNumber("4.9406564584124654e-324"), std::numeric_limits<double>::denorm_min());
}

// Unlike ParseNumber it stops at a point or an exponent letter, so "2.9" gives 2 and "1e3" gives
// 1. Beyond 32 bits the result stays at the nearest limit.
TEST(ParseInteger, ReadsSignAndDigitsOnly)
{
    struct Case {
        std::string text;
        std::int32_t expected;
    };
    // The lowest value is written as -2147483647 - 1 because 2147483648 without its sign does not
    // fit a 32-bit int.
    const Case cases[] = {
        {"7", 7},
        {"  -1", -1},
        {"+3", 3},
        {"2.9", 2},
        {"1e3", 1},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"- 1", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"99999999999999999999999", 2147483647},
        {"-99999999999999999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(ParseInteger(c.text), c.expected);
    }
}

// Both bounds belong to the range: 255 is inside 0 to 255, 255.0000001 is not. A value inside
// comes back unrounded, like 12.7.
TEST(ClampToRange, LimitsToTheNearerBoundAndSaysSo)
{
    struct Case {
        double value, min, max;
        double expected;
        bool inside;
    };
    const Case cases[] = {
        {300, 0, 255, 255, false},         {-5, 0, 255, 0, false},         {0, 1, 255, 1, false},
        {255, 0, 255, 255, true},          {0, 0, 255, 0, true},           {10.0, 0.0, 10.0, 10.0, true},
        {150, 0, 100, 100, false},         {25.5, 0, 10, 10, false},       {12.7, 0, 255, 12.7, true},
        {255.0000001, 0, 255, 255, false}, {kLargest, 0, 255, 255, false}, {-kLargest, 1, 255, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in [" << c.min << ", " << c.max << "]");
        const ClampResult result = ClampToRange(c.value, c.min, c.max);
        EXPECT_EQ(result.value, c.expected);
        EXPECT_EQ(result.inside, c.inside);
    }
}

// Numbers get no decimals and ratios exactly one, even for 10, which gives "10.0". Halves do not
// go to the even digit: 2.5 gives "3". Nothing is clamped here, so 1000 is written in full.
TEST(FormatParameter, RoundsToTheDisplayPrecisionWithHalvesAwayFromZero)
{
    struct Case {
        ParameterKey key;
        double value;
        std::string expected;
    };
    // Rounding must judge the exact binary value. Adding 0.5 to 0.49999999999999994 gives 1 in
    // doubles and would yield "1" instead of "0"; likewise 0.35 times 10 becomes 3.5 and would
    // yield "0.4" instead of "0.3".
    const Case cases[] = {
        {"m_roll_pid_kp", 0, "0"},
        {"m_roll_pid_kp", 12.4, "12"},
        {"m_roll_pid_kp", 12.5, "13"},
        {"m_roll_pid_kp", 12.7, "13"},
        {"m_roll_pid_kp", 13.5, "14"},
        {"m_roll_pid_kp", 2.5, "3"},
        {"m_roll_pid_kp", 0.5, "1"},
        {"m_roll_pid_kp", 0.49999999999999994, "0"},
        {"m_roll_pid_kp", 254.5, "255"},
        {"m_roll_pid_kp", 255, "255"},
        {"m_roll_pid_kp", 1000, "1000"},
        {"m_roll_pid_kp", -2.5, "-3"},
        {"m_roll_pid_kp", 1e20, "100000000000000000000"},
        {"m_roll_max_power", 99.5, "100"},
        {"m_motor1_pole_pairs", 2.675, "3"},
        {"m_roll_pidtgain_ratio", 2.3, "2.3"},
        {"m_roll_pidtgain_ratio", 10, "10.0"},
        {"m_roll_pidtgain_ratio", 0, "0.0"},
        {"m_roll_pidtgain_ratio", 2.5, "2.5"},
        // Exact halves in binary: away from zero.
        {"m_pitch_pidtgain_ratio", 0.25, "0.3"},
        {"m_pitch_pidtgain_ratio", 1.25, "1.3"},
        {"m_pitch_pidtgain_ratio", 0.75, "0.8"},
        {"m_pitch_pidtgain_ratio", 9.25, "9.3"},
        {"m_pitch_pidtgain_ratio", -0.25, "-0.3"},
        // Decimal halves that binary holds slightly below or above the half.
        {"m_heading_pidtgain_ratio", 0.35, "0.3"},
        {"m_heading_pidtgain_ratio", 0.15, "0.1"},
        {"m_heading_pidtgain_ratio", 0.45, "0.5"},
        {"m_heading_pidtgain_ratio", 2.675, "2.7"},
        {"m_heading_pidtgain_ratio", 1.125, "1.1"},
        {"m_heading_pidtgain_ratio", 9.96, "10.0"},
        // Selectors and flags: decimal integers.
        {"m_gimbal_type", -1, "-1"},
        {"m_sensor_z_index", 2, "2"},
        {"m_motor1_dir_rev", 1, "1"},
        {"m_motor1_dir_rev", 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << kParameterTable[c.key.index].key << " " << c.value);
        // The overload that takes a key and the one that takes the table entry must give the same
        // text.
        EXPECT_EQ(FormatParameter(c.key, c.value), c.expected);
        EXPECT_EQ(FormatParameter(kParameterTable[c.key.index], c.value), c.expected);
    }
}

TEST(FormatParameter, EveryTenthSurvivesTextAndWire)
{
    // Formatted, read back, multiplied by 10 and truncated as on the wire: the same tenths.
    for (int tenths = 0; tenths <= 100; ++tenths) {
        // Built from integers to have a reference free of floating point: 23 tenths give "2.3" and
        // 100 give "10.0".
        const std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
        SCOPED_TRACE(text);
        const double value = ParseNumber(text);
        EXPECT_EQ(FormatParameter("m_roll_pidtgain_ratio", value), text);
        // Truncation is the strict test: a product just below 23 would become 22, so each tenth
        // must reach its whole number.
        EXPECT_EQ(static_cast<int>(std::trunc(ParseNumber(FormatParameter("m_roll_pidtgain_ratio", value)) * 10.0)),
                  tenths);
    }
}

// Formatting changes the value: 12.7 reads back as 13, while UploadedParameters holds 12 for the
// same number.
TEST(FormatParameter, ReadingTheTextBackGivesTheRoundedValue)
{
    struct Case {
        ParameterKey key;
        double value;
        double rounded;
    };
    const Case cases[] = {
        {"m_roll_pid_kt", 12.7, 13.0},
        {"m_roll_pid_kt", 12.5, 13.0},
        {"m_roll_pid_kt", 254.49, 254.0},
        {"m_pitch_pidtgain_ratio", 2.34, 2.3},
        {"m_pitch_pidtgain_ratio", 0.25, 0.3},
        {"m_pitch_pidtgain_ratio", 9.95, 9.9},  // 9.95 is held just below the half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << kParameterTable[c.key.index].key << " " << c.value);
        EXPECT_EQ(ParseNumber(FormatParameter(c.key, c.value)), c.rounded);
    }
}

}  // namespace
