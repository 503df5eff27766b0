// SPDX-License-Identifier: GPL-3.0-or-later
// gimbalctl monitor's lines: within 100 columns by default whatever the values, everything with
// --wide, and the gimbal state named as the window names it.
#include "monitor_line.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace gimbalctl;

namespace {

// Builds a worst case for line width: an elapsed time of 99999.9 seconds, nine-digit frame
// counters and one value in all ten measured fields, so a single argument stretches the angles,
// gyro, acc and temperature together.
MonitorOperation::Sample SampleWith(std::uint8_t state, double value)
{
    MonitorOperation::Sample sample;
    sample.elapsed = std::chrono::milliseconds(99999900);
    gimbal::GimbalTelemetry telemetry{};
    telemetry.gimbal_state = state;
    telemetry.error_code = 0xFF;
    telemetry.roll_angle = telemetry.pitch_angle = telemetry.yaw_angle = value;
    telemetry.gyro_x = telemetry.gyro_y = telemetry.gyro_z = value;
    telemetry.acc_x = telemetry.acc_y = telemetry.acc_z = value;
    telemetry.temperature = value;
    sample.telemetry = telemetry;
    sample.link_alive = true;
    sample.health.frames_sent = 123456789;
    sample.health.frames_received = 123456780;
    sample.health.crc_failures = 1234;
    sample.health.resynchronisations = 56;
    sample.health.link_losses = 78;
    return sample;
}

// State 9 stands for a number without a name of its own: it must still be shown with its digit,
// not as an empty text.
TEST(MonitorLineTest, StatesAreNamedAsTheWindowNamesThem)
{
    EXPECT_EQ(GimbalStateName(0), "initializing");
    EXPECT_EQ(GimbalStateName(1), "running");
    EXPECT_EQ(GimbalStateName(2), "stopped");
    EXPECT_EQ(GimbalStateName(3), "paused");
    EXPECT_EQ(GimbalStateName(9), "state 9");
}

TEST(MonitorLineTest, TheDefaultLineFitsAHundredColumnsAndTheWideOneHasEverything)
{
    // From this loop the default line has to keep only its length and the state name. The other
    // parts are asked of it further down, with -12.5.
    for (const double value : {0.0, -180.0, 359.99, -32768.0, 1e9}) {
        SCOPED_TRACE(value);
        // State 0 gives the longest of the four names, 12 characters, which leaves the least room
        // for the numbers.
        const MonitorOperation::Sample sample = SampleWith(0, value);
        const std::string line = MonitorTextLine(sample, false);
        EXPECT_LE(line.size(), kMonitorLineColumns) << line;
        EXPECT_NE(line.find("initializing"), std::string::npos) << line;
        const std::string wide = MonitorTextLine(sample, true);
        for (const char* part :
             {"initializing", "gyro ", "acc ", "sent 123456789", "recv 123456780", "crc 1234", "resync 56", "lost 78"})
            EXPECT_NE(wide.find(part), std::string::npos) << part << " in " << wide;
    }
    // Usual values keep everything of the default line.
    const std::string usual = MonitorTextLine(SampleWith(2, -12.5), false);
    // The spaces are part of the expected text: "roll" is followed by two, so another padding of
    // the angle fails here even when the number is right.
    for (const char* part : {"stopped", "err FF", "roll  -12.50", "temp -12.50", "link ok", "lost 78"})
        EXPECT_NE(usual.find(part), std::string::npos) << part << " in " << usual;

    // A sample left as constructed has no telemetry, unlike those of SampleWith, and takes the
    // waiting branch.
    MonitorOperation::Sample waiting;
    EXPECT_NE(MonitorTextLine(waiting, false).find("waiting for the gimbal"), std::string::npos);
}

}  // namespace
