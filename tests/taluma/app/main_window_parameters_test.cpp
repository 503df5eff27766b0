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

constexpr int kEchoBlock1 = 17;
constexpr int kEchoBlock2 = 18;

TEST_F(WindowTest, DownloadedValuesOutsideTheirRangesAreLimitedInFieldsAndRecord)
{
    StartWindow("[Setting]\r\nLAN=EN\r\nGIMBALTYPE=G1;G2;\r\n");
    Controls().ComboBox(1005)->setCurrentIndex(1);
    const GimbalFrameBytes block1 = GimbalFrame({{24, kEchoBlock1}, {25, 40}, {61, 200}, {70, 5}});
    const GimbalFrameBytes block2 =
        GimbalFrame({{24, kEchoBlock2}, {25, 1}, {28, 3}, {31, 0}, {32, 14}, {40, 150}, {41, 25}});
    window_->Session().OnGimbalFrame(block1.data());
    window_->Session().OnGimbalFrame(block2.data());

    const struct {
        int control;
        ParameterKey key;
        const char* shown;
        double held;
    } reals[] = {
        {1019, "m_roll_pid_kt", "40", 40},
        {1077, "m_roll_max_power", "100", 100},
        {1076, "m_motor1_pole_pairs", "1", 1},
        {1081, "m_motor2_pole_pairs", "14", 14},
        {1108, "m_roll_pidtgain_ratio", "10.0", 10.0},
        {1109, "m_pitch_pidtgain_ratio", "2.5", 2.5},
    };
    for (const auto& r : reals) {
        EXPECT_EQ(Controls().Edit(r.control)->text(), QString::fromLatin1(r.shown)) << r.control;
        EXPECT_DOUBLE_EQ(window_->Parameters().Real(r.key), r.held) << r.control;
    }
    EXPECT_EQ(Controls().ComboBox(1003)->currentIndex(), -1);  // position 5 of a two-item list
    EXPECT_EQ(Controls().ComboBox(1005)->currentIndex(), -1);  // position 3 of "0", "1", "2"
    EXPECT_TRUE(Controls().CheckBox(1130)->isChecked());
    EXPECT_EQ(FieldText(1110), QStringLiteral("Parameter Download Ok"));
}

TEST_F(WindowTest, OutOfRangeEntryRewritesEveryFieldThroughNestedRefreshes)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    Controls().Edit(1023)->setText(QStringLiteral("12.7"));
    Controls().Edit(1076)->setText(QStringLiteral("abc"));  // reads as 0, below the range: refresh
    EXPECT_EQ(Controls().Edit(1023)->text(), QStringLiteral("13"));
    EXPECT_EQ(Controls().Edit(1076)->text(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(window_->Parameters().Real(ParameterKey("m_roll_pid_kp")), 13);
}

}  // namespace
