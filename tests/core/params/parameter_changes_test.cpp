// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gimbal;

namespace {

// The texts of controls that show the record exactly.
ParameterTexts ShownAs(const ParameterSet& parameters)
{
    ParameterTexts texts;
    for (std::size_t row = 0; row < kParameterCount; ++row)
        texts[row] = ParameterValueText(parameters, row);
    return texts;
}

// Sets at least one parameter of each kind: number, ratio, selector and flag. The fields left out
// stay at zero, and the cases below rely on that: m_roll_pidtgain_ratio shows "0.0" and
// m_motor3_dir_rev shows "0".
ParameterSet GimbalValues()
{
    ParameterSet gimbal;
    gimbal.SetReal(ParameterKey("m_roll_pid_kp"), 12);
    gimbal.SetReal(ParameterKey("m_pitch_pidtgain_ratio"), 2.5);
    gimbal.SetReal(ParameterKey("m_motor1_pole_pairs"), 7);
    gimbal.SetInteger(ParameterKey("m_gimbal_type"), -1);
    gimbal.SetInteger(ParameterKey("m_camera_type"), 2);
    gimbal.SetInteger(ParameterKey("m_motor2_dir_rev"), 1);
    return gimbal;
}

// Both sides go through the same formatting, so an untouched record can never look changed.
TEST(ChangedParameters, NoneWhileEveryControlShowsTheGimbalsValue)
{
    const ParameterSet gimbal = GimbalValues();
    const ParameterTexts shown = ShownAs(gimbal);
    // Two texts are pinned first, so that the empty result below cannot come from blank texts on
    // both sides.
    EXPECT_EQ(shown[ParameterKey("m_pitch_pidtgain_ratio").index], "2.5");
    EXPECT_EQ(shown[ParameterKey("m_gimbal_type").index], "-1");
    EXPECT_TRUE(ChangedParameters(shown, gimbal).empty());
    // A record of zeros also counts as unchanged, though zero lies below the minimum of 1 for the
    // pole pairs: the comparison does not look at ranges.
    EXPECT_TRUE(ChangedParameters(ShownAs(ParameterSet()), ParameterSet()).empty());
}

// One control at a time shows another text than the gimbal's value has.
TEST(ChangedParameters, AControlWhoseTextDiffersFromTheGimbalsValueIsChanged)
{
    // Texts are compared, not numbers: "0" differs from "0.0" for a ratio although both read as
    // zero, and an empty field differs from "12".
    const struct {
        const char* key;
        std::string shown;
        bool changed;
    } cases[] = {
        {"m_roll_pid_kp", "12", false},
        {"m_roll_pid_kp", "13", true},
        {"m_roll_pid_kp", "12.7", true},  // an upload would send 12, but the field says otherwise
        {"m_roll_pid_kp", "", true},
        {"m_pitch_pidtgain_ratio", "2.5", false},
        {"m_pitch_pidtgain_ratio", "2.4", true},
        {"m_roll_pidtgain_ratio", "0.0", false},
        {"m_roll_pidtgain_ratio", "0", true},
        {"m_motor1_pole_pairs", "7", false},
        {"m_motor1_pole_pairs", "1", true},
        {"m_gimbal_type", "-1", false},
        {"m_gimbal_type", "0", true},
        {"m_camera_type", "-1", true},
        {"m_motor2_dir_rev", "1", false},
        {"m_motor2_dir_rev", "0", true},
        {"m_motor3_dir_rev", "1", true},
    };
    const ParameterSet gimbal = GimbalValues();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " shows \"" + c.shown + "\"");
        // Fresh texts for each case keep an earlier change from showing up in a later one.
        ParameterTexts shown = ShownAs(gimbal);
        // Each key above must be in the table, because the optional is dereferenced directly.
        const std::size_t row = *FindParameter(c.key);
        shown[row] = c.shown;
        const std::vector<std::size_t> changed = ChangedParameters(shown, gimbal);
        // Comparing the whole list also proves that no other row is reported.
        EXPECT_EQ(changed, c.changed ? std::vector<std::size_t>{row} : std::vector<std::size_t>{});
    }
}

// The result follows the rows of the table, not the order in which values were set.
TEST(ChangedParameters, ComeInTableOrder)
{
    const ParameterSet gimbal = GimbalValues();
    // The three changes are made in the order of rows 67, 0 and 18; the expected list is 0, 18,
    // 67.
    ParameterSet window = gimbal;
    window.SetReal(ParameterKey("m_heading_objtrack_kd"), 9);
    window.SetInteger(ParameterKey("m_gimbal_type"), 0);
    window.SetReal(ParameterKey("m_roll_pid_kp"), 40);
    const std::vector<std::size_t> expected = {ParameterKey("m_gimbal_type").index, ParameterKey("m_roll_pid_kp").index,
                                               ParameterKey("m_heading_objtrack_kd").index};
    EXPECT_EQ(ChangedParameters(ShownAs(window), gimbal), expected);
}

}  // namespace
