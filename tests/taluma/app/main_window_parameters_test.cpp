// SPDX-License-Identifier: GPL-3.0-or-later
// Parameter editing through a download: what the gimbal sends is limited on screen and in the
// record by the refresh, and list positions beyond a list choose nothing.
#include "window_fixture.h"

#include "gimbal_frame_builder.h"
#include "parameter_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace checks;
using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

// These stand at index 24 of the two frames below and tell them apart; index 25 holds 40 in one
// and 1 in the other.
constexpr int kEchoBlock1 = 17;
constexpr int kEchoBlock2 = 18;

TEST_F(WindowTest, DownloadedValuesOutsideTheirRangesAreLimitedInFieldsAndRecord)
{
    StartWindow("[Setting]\r\nLAN=EN\r\nGIMBALTYPE=G1;G2;\r\n");
    // A choice made beforehand, so that the position 3 in the download has to clear it.
    Controls().ComboBox(IDC_SENSOR_X_INDEX_LIST)->setCurrentIndex(1);
    // 40 lies in its range and stays, 200 is limited to 100, and 5 is no position of the two-item
    // gimbal list.
    const GimbalFrameBytes block1 = GimbalFrame({{24, kEchoBlock1}, {25, 40}, {61, 200}, {70, 5}});
    // Ratios come in tenths: 25 becomes 2.5, while 150 would be 15.0 and is limited to 10.0. A
    // pole pair count of 0 is raised to 1.
    const GimbalFrameBytes block2 =
        GimbalFrame({{24, kEchoBlock2}, {25, 1}, {28, 3}, {31, 0}, {32, 14}, {40, 150}, {41, 25}});
    // The frames go straight to the session, so the test needs no port.
    window_->Session().OnGimbalFrame(block1.data());
    window_->Session().OnGimbalFrame(block2.data());

    const struct {
        int control;
        ParameterKey key;
        const char* shown;
        double held;
    } reals[] = {
        {IDC_ROLL_KT_FIELD, "m_roll_pid_kt", "40", 40},
        {IDC_ROLL_MAX_POWER_FIELD, "m_roll_max_power", "100", 100},
        {IDC_MOTOR_1_POLE_PAIRS_FIELD, "m_motor1_pole_pairs", "1", 1},
        {IDC_MOTOR_2_POLE_PAIRS_FIELD, "m_motor2_pole_pairs", "14", 14},
        {IDC_ROLL_ANGLE_COMPENSATION_FIELD, "m_roll_pidtgain_ratio", "10.0", 10.0},
        {IDC_PITCH_ANGLE_COMPENSATION_FIELD, "m_pitch_pidtgain_ratio", "2.5", 2.5},
    };
    for (const auto& r : reals) {
        EXPECT_EQ(Controls().Edit(r.control)->text(), QString::fromLatin1(r.shown)) << r.control;
        EXPECT_DOUBLE_EQ(window_->Parameters().Real(r.key), r.held) << r.control;
    }
    EXPECT_EQ(Controls().ComboBox(IDC_GIMBAL_TYPE_LIST)->currentIndex(), -1);     // position 5 of a two-item list
    EXPECT_EQ(Controls().ComboBox(IDC_SENSOR_X_INDEX_LIST)->currentIndex(), -1);  // position 3 of "0", "1", "2"
    EXPECT_TRUE(Controls().CheckBox(IDC_SENSOR_X_SIGN_CHECK)->isChecked());
    // Limited values do not count as a failed download.
    EXPECT_EQ(FieldText(IDC_STATUS_FIELD), QStringLiteral("Parameter Download Ok"));
}

TEST_F(WindowTest, OutOfRangeEntryRewritesEveryFieldThroughNestedRefreshes)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    // 12.7 lies in the range, so it stays as typed until a refresh rewrites it.
    Controls().Edit(IDC_ROLL_KP_FIELD)->setText(QStringLiteral("12.7"));
    // reads as 0, below the range: refresh
    Controls().Edit(IDC_MOTOR_1_POLE_PAIRS_FIELD)->setText(QStringLiteral("abc"));
    // Nothing touched this field after 12.7 was typed. Only the refresh set off by the other field
    // can have rounded it.
    EXPECT_EQ(Controls().Edit(IDC_ROLL_KP_FIELD)->text(), QStringLiteral("13"));
    EXPECT_EQ(Controls().Edit(IDC_MOTOR_1_POLE_PAIRS_FIELD)->text(), QStringLiteral("1"));
    // The record follows the rewritten text: it now holds 13 and no longer the 12.7 as typed.
    EXPECT_DOUBLE_EQ(window_->Parameters().Real(ParameterKey("m_roll_pid_kp")), 13);
}

}  // namespace
