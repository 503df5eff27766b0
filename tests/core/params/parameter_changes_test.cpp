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
    // Texts are indexed by table row, the same index ParameterKey and FindParameter give, so a
    // test can overwrite one control's text by key.
    ParameterTexts texts;
    for (std::size_t row = 0; row < kParameterCount; ++row)
        texts[row] = ParameterValueText(parameters, row);
    return texts;
}

// A record with one or more of each kind of value: whole reals, a real with a decimal, a list with
// nothing chosen, a chosen list position and a set flag. Rows left out keep their defaults, and
// the cases below rely on that: m_roll_pidtgain_ratio shows as "0.0" and m_motor3_dir_rev as off.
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

// A control counts as unchanged when its text equals the text form of the gimbal's value. This
// holds for the mixed record and for one of defaults only.
TEST(ChangedParameters, NoneWhileEveryControlShowsTheGimbalsValue)
{
    const ParameterSet gimbal = GimbalValues();
    const ParameterTexts shown = ShownAs(gimbal);
    // Fixed texts are checked first because the helper builds the shown texts with
    // ParameterValueText. Without them, a change in that form could pass unseen if the comparison
    // changed with it.
    EXPECT_EQ(shown[ParameterKey("m_pitch_pidtgain_ratio").index], "2.5");
    EXPECT_EQ(shown[ParameterKey("m_gimbal_type").index], "-1");
    EXPECT_TRUE(ChangedParameters(shown, gimbal).empty());
    EXPECT_TRUE(ChangedParameters(ShownAs(ParameterSet()), ParameterSet()).empty());
}

// One control at a time shows another text than the gimbal's value has.
TEST(ChangedParameters, AControlWhoseTextDiffersFromTheGimbalsValueIsChanged)
{
    // The comparison is of texts, not numbers: "0" differs from "0.0" although both mean zero, and
    // an empty field differs from any value. Each key appears with its own value, a different one,
    // or both.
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
        // Taken afresh for each case, so that one row at most differs and an earlier case leaves
        // nothing behind.
        ParameterTexts shown = ShownAs(gimbal);
        const std::size_t row = *FindParameter(c.key);
        shown[row] = c.shown;
        const std::vector<std::size_t> changed = ChangedParameters(shown, gimbal);
        // Expects exactly the edited row or an empty result, so a neighbour reported by mistake
        // fails as well.
        EXPECT_EQ(changed, c.changed ? std::vector<std::size_t>{row} : std::vector<std::size_t>{});
    }
}

// The result follows the table's row order, not the order in which values were edited.
TEST(ChangedParameters, ComeInTableOrder)
{
    const ParameterSet gimbal = GimbalValues();
    ParameterSet window = gimbal;
    // The three edits are made out of table order on purpose: the heading gain is set first but
    // expected last.
    window.SetReal(ParameterKey("m_heading_objtrack_kd"), 9);
    window.SetInteger(ParameterKey("m_gimbal_type"), 0);
    window.SetReal(ParameterKey("m_roll_pid_kp"), 40);
    const std::vector<std::size_t> expected = {ParameterKey("m_gimbal_type").index, ParameterKey("m_roll_pid_kp").index,
                                               ParameterKey("m_heading_objtrack_kd").index};
    EXPECT_EQ(ChangedParameters(ShownAs(window), gimbal), expected);
}

// A value the window can hold lies within its real's range, is a flag's 0 or 1, or a position
// its list offers (or none); every other is named, in table order.
TEST(ValuesOutOfRange, AreTheValuesTheWindowCannotHold)
{
    // Sizes start at zero, which stands for a list without entries; the camera list stays that
    // way. A size of 2 allows positions 0 and 1 as well as -1 for nothing chosen, so 2 is refused.
    ListSizes lists{};
    lists[ParameterKey("m_gimbal_type").index] = 2;
    for (const char* index : {"m_sensor_x_index", "m_sensor_y_index", "m_sensor_z_index"})
        lists[*FindParameter(index)] = 3;
    // Both ends of the ranges are tried: power holds 100 but not 101, pole pairs start at 1 and so
    // refuse 0, and a gain ratio holds 10.0 but not 15.0.
    const struct {
        const char* key;
        double value;
        bool held;
    } cases[] = {
        {"m_roll_pid_kp", 0, true},
        {"m_roll_pid_kp", 255, true},
        {"m_roll_max_power", 100, true},
        {"m_roll_max_power", 101, false},
        {"m_motor1_pole_pairs", 1, true},
        {"m_motor1_pole_pairs", 0, false},
        {"m_roll_pidtgain_ratio", 10.0, true},
        {"m_roll_pidtgain_ratio", 15.0, false},
        {"m_motor2_dir_rev", 1, true},
        {"m_motor2_dir_rev", 2, false},
        {"m_gimbal_type", -1, true},
        {"m_gimbal_type", 1, true},
        {"m_gimbal_type", 2, false},
        {"m_sensor_x_index", 2, true},
        {"m_sensor_x_index", 254, false},
        {"m_camera_type", -1, true},  // an empty list holds nothing chosen, and only that
        {"m_camera_type", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        ParameterSet gimbal;
        // Sets the pole pairs and the camera choice to values the window can hold, so that only
        // the row under test can be reported. This must come before the case's own value is
        // stored, since some cases use these same rows.
        gimbal.SetReal(ParameterKey("m_motor1_pole_pairs"), 1);
        gimbal.SetReal(ParameterKey("m_motor2_pole_pairs"), 1);
        gimbal.SetReal(ParameterKey("m_motor3_pole_pairs"), 1);
        gimbal.SetInteger(ParameterKey("m_camera_type"), -1);
        const std::size_t row = *FindParameter(c.key);
        // The case table keeps each value as a double; the row's kind decides which setter takes
        // it, with the cast for flags and list positions.
        if (IsReal(kParameterTable[row].kind))
            gimbal.SetReal(row, c.value);
        else
            gimbal.SetInteger(row, static_cast<std::int32_t>(c.value));
        EXPECT_EQ(ValuesOutOfRange(gimbal, lists), c.held ? std::vector<std::size_t>{} : std::vector<std::size_t>{row});
    }
}

// The file of a record holds every value as the record does, selectors and flags included.
TEST(RecordFileEntries, AreTheWholeRecordInTableOrder)
{
    ParameterSet record = GimbalValues();
    // Zero pole pairs, and a position beyond a short sensor list, are values the window may
    // refuse. The file entries must still carry them as they are, neither clamped nor left out.
    record.SetReal(ParameterKey("m_motor3_pole_pairs"), 0);
    record.SetInteger(ParameterKey("m_sensor_y_index"), 7);
    const ParameterFileEntries entries = RecordFileEntries(record);
    ASSERT_EQ(entries.size(), kParameterCount);
    // Position in the entries equals the table row, so key and value are checked together, row by
    // row.
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        EXPECT_EQ(entries[row].first, kParameterTable[row].key);
        EXPECT_EQ(entries[row].second, ParameterValueText(record, row));
    }
    // Literal texts for one value of several kinds, so the check does not rest on
    // ParameterValueText alone.
    EXPECT_EQ(entries[ParameterKey("m_gimbal_type").index].second, "-1");
    EXPECT_EQ(entries[ParameterKey("m_sensor_y_index").index].second, "7");
    EXPECT_EQ(entries[ParameterKey("m_motor3_pole_pairs").index].second, "0");
    EXPECT_EQ(entries[ParameterKey("m_pitch_pidtgain_ratio").index].second, "2.5");
}

}  // namespace
