// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_set.h"

#include <gtest/gtest.h>

using namespace gimbal;

namespace {

// Checks the record that holds a real and an integer for each table row, reached either by row
// index or by key. Fields start at zero, a write touches only its own field, and both copying and
// comparing cover the reals as well as the integers.
TEST(ParameterSet, StartsAtZeroAndKeepsEachFieldApart)
{
    ParameterSet set;
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        // Both getters are read on every row, whatever its kind, so the one that does not fit the
        // kind gives zero too.
        EXPECT_EQ(set.Real(i), 0.0);
        EXPECT_EQ(set.Integer(i), 0);
    }
    set.SetReal("m_roll_pid_kp", 12.7);
    set.SetInteger("m_gimbal_type", -1);
    set.SetInteger(*FindParameter("m_motor3_angle_rev"), 1);
    set.SetReal(*FindParameter("m_heading_pidtgain_ratio"), 2.3);

    // Set by key and read by row: 18 is m_roll_pid_kp and 0 is m_gimbal_type. The 12.7 comes back
    // exactly, as storing does not round.
    EXPECT_EQ(set.Real(18), 12.7);
    EXPECT_EQ(set.Integer(0), -1);
    EXPECT_EQ(set.Integer("m_motor3_angle_rev"), 1);
    EXPECT_EQ(set.Real("m_heading_pidtgain_ratio"), 2.3);
    EXPECT_EQ(set.Real("m_roll_pid_kt"), 0.0);
    EXPECT_EQ(set.Real("m_roll_pid_ki"), 0.0);
    EXPECT_EQ(set.Integer("m_camera_type"), 0);
}

TEST(ParameterSet, CopiesAndComparesFieldByField)
{
    ParameterSet original;
    original.SetReal("m_pid_temp_target", 45.0);
    original.SetInteger("m_sensor_y_index", 2);

    ParameterSet copy(original);
    EXPECT_TRUE(copy == original);
    EXPECT_EQ(copy.Real("m_pid_temp_target"), 45.0);
    EXPECT_EQ(copy.Integer("m_sensor_y_index"), 2);

    // A changed real alone makes the sets differ, and after the assignment a changed integer alone
    // does so again.
    copy.SetReal("m_heading_objtrack_kd", 1.0);
    EXPECT_FALSE(copy == original);
    copy = original;
    EXPECT_TRUE(copy == original);
    copy.SetInteger("m_sensor_y_index", 1);
    EXPECT_FALSE(copy == original);
}

}  // namespace
