// SPDX-License-Identifier: GPL-3.0-or-later
#include "uploaded_parameters.h"

#include <gtest/gtest.h>

#include <string>

using namespace gimbal;

namespace {

// Every value is what its wire byte carries: reals truncated, a list with nothing chosen as -1.
TEST(UploadedParameters, AreTheRecordAsTheWireCarriesIt)
{
    // Most reals lose their fraction, 12.7 to 12, while a gain ratio keeps one decimal, 2.36 to
    // 2.3. The plain 2.3 case checks that a value already on a step is not lowered to 2.2.
    const struct {
        const char* key;
        double value;
        double held;
    } reals[] = {
        {"m_roll_pid_kp", 12.0, 12.0},         {"m_roll_pid_kp", 12.7, 12.0},
        {"m_roll_pid_kp", 255.0, 255.0},       {"m_motor1_pole_pairs", 1.0, 1.0},
        {"m_roll_max_power", 99.9, 99.0},      {"m_pitch_pidtgain_ratio", 2.3, 2.3},
        {"m_pitch_pidtgain_ratio", 2.36, 2.3}, {"m_pitch_pidtgain_ratio", 10.0, 10.0},
    };
    for (const auto& c : reals) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        ParameterSet record;
        record.SetReal(*FindParameter(c.key), c.value);
        // A tenth such as 2.3 has no exact binary form, so the comparison allows for the last
        // bits.
        EXPECT_DOUBLE_EQ(UploadedParameters(record).Real(*FindParameter(c.key)), c.held);
    }

    // Selectors and flags go through the same call in one record. The -1 must return as -1, not as
    // the unsigned byte 255.
    ParameterSet record;
    record.SetInteger(ParameterKey("m_gimbal_type"), -1);
    record.SetInteger(ParameterKey("m_sensor_z_index"), 2);
    record.SetInteger(ParameterKey("m_motor3_angle_rev"), 1);
    const ParameterSet uploaded = UploadedParameters(record);
    EXPECT_EQ(uploaded.Integer(ParameterKey("m_gimbal_type")), -1);
    EXPECT_EQ(uploaded.Integer(ParameterKey("m_sensor_z_index")), 2);
    EXPECT_EQ(uploaded.Integer(ParameterKey("m_motor3_angle_rev")), 1);
}

}  // namespace
