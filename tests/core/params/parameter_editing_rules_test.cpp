// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_editing_rules.h"

#include <gtest/gtest.h>

#include <string>

using namespace gimbal;

namespace {

// Checks the rules for finding and editing a parameter: filter matching, the size of a step or
// page, stepping a typed text, and the range shown to the user. Row looks up a key's table entry,
// which carries the kind and limits these functions work from. Stepping goes from text to text, so
// parsing, limiting and formatting are checked in one pass.
const ParameterInfo& Row(ParameterKey key)
{
    return kParameterTable[key.index];
}

TEST(MatchesFilter, EveryWordInSomeTextWithoutRegardToCase)
{
    // The filter is split at blanks and each word must occur inside one of the texts, in any
    // order. A filter with no words matches, while "pitch kp" fails because one of its words is
    // nowhere.
    const struct {
        const char* filter;
        bool matches;
    } cases[] = {
        {"", true},        {"   ", true},     {"kp", true},        {"KP", true},
        {"roll kp", true}, {"kp roll", true}, {"pitch kp", false}, {"滚转", true},
        {"滚转 KP", true}, {"kd", false},     {"m_roll_", true},   {"roll_pid_kpx", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesFilter(c.filter, {"m_roll_pid_kp", "Roll Parameter KP", "滚转设置 KP"}), c.matches)
            << c.filter;
}

TEST(ValueSteps, ByTheLastShownDecimalAndPagesOfATenthOfTheRange)
{
    EXPECT_EQ(ValueStep(Row("m_roll_pid_kp")), 1.0);
    EXPECT_EQ(ValueStep(Row("m_roll_pidtgain_ratio")), 0.1);
    // A tenth of the range, rounded to a whole step: 255 / 10 = 25.5 gives 26, while pole pairs
    // run from 1, so 254 / 10 = 25.4 gives 25.
    EXPECT_EQ(PageStep(Row("m_roll_pid_kp")), 26.0);
    EXPECT_EQ(PageStep(Row("m_roll_max_power")), 10.0);
    EXPECT_EQ(PageStep(Row("m_motor1_pole_pairs")), 25.0);
    EXPECT_DOUBLE_EQ(PageStep(Row("m_roll_pidtgain_ratio")), 1.0);
}

TEST(ValueSteps, SteppedTextsStayInTheRangeInTheirTextForm)
{
    // Text that is no number steps from zero, so "abc" gives 1. The sum is rounded to the shown
    // form, 12.7 + 1 = 13.7 to "14", then held within the limits: 254 + 2 stops at 255. One page
    // down from 100 is 100 - 26 = 74.
    const struct {
        ParameterKey key;
        const char* text;
        int steps;
        bool pages;
        const char* result;
    } cases[] = {
        {"m_roll_pid_kp", "12", 1, false, "13"},
        {"m_roll_pid_kp", "12", -3, false, "9"},
        {"m_roll_pid_kp", "12.7", 1, false, "14"},
        {"m_roll_pid_kp", "abc", 1, false, "1"},
        {"m_roll_pid_kp", "", -1, false, "0"},
        {"m_roll_pid_kp", "254", 2, false, "255"},
        {"m_roll_pid_kp", "250", 1, true, "255"},
        {"m_roll_pid_kp", "100", -1, true, "74"},
        {"m_motor1_pole_pairs", "1", -1, false, "1"},
        {"m_roll_pidtgain_ratio", "2.3", 1, false, "2.4"},
        {"m_roll_pidtgain_ratio", "2.3", -3, false, "2.0"},
        {"m_roll_pidtgain_ratio", "9.5", 1, true, "10.0"},
    };
    for (const auto& c : cases) {
        const ParameterInfo& parameter = kParameterTable[c.key.index];
        // The same count means pages or single steps, depending on the case.
        const std::string result =
            c.pages ? PagedValueText(parameter, c.text, c.steps) : SteppedValueText(parameter, c.text, c.steps);
        EXPECT_EQ(result, c.result) << parameter.key << " " << c.text << " " << c.steps;
    }
}

TEST(RangeText, InTheTextFormOfTheKind)
{
    EXPECT_EQ(RangeText(Row("m_roll_pid_kp")), "0 – 255");
    EXPECT_EQ(RangeText(Row("m_motor2_pole_pairs")), "1 – 255");
    EXPECT_EQ(RangeText(Row("m_pid_temp_max_power")), "0 – 100");
    EXPECT_EQ(RangeText(Row("m_heading_pidtgain_ratio")), "0.0 – 10.0");
}

}  // namespace
