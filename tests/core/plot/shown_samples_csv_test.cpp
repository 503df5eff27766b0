// SPDX-License-Identifier: GPL-3.0-or-later
// The shown samples as comma-separated values: signals of two sections merged by time, the
// window's edges, the field's decimals, and a lost link left out.
#include "shown_samples_csv.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gimbal;

namespace {

// Fills a TelemetryHistory frame by frame and compares the text ShownSamplesCsv makes of it,
// character for character. Signals are chosen by their index, which this helper looks up by name,
// and their order in the list is the order of the columns.
std::size_t SignalIndex(std::string_view name)
{
    return FindTelemetrySignal(name).value();
}

TEST(ShownSamplesCsvTest, MergesTheChosenSignalsByTimeWithinTheWindow)
{
    TelemetryHistory history;
    GimbalTelemetry telemetry;
    // Roll comes with each frame, temperature just with the odd ones, so rows at 0.020 and 0.040
    // end in an empty cell. Samples of both sections at one time share a row.
    for (int frame = 0; frame < 6; ++frame) {
        telemetry.roll_angle = frame + 0.125;
        telemetry.temperature = 20 + frame;
        history.Record(frame * 0.01, TelemetrySection::kCommon, telemetry);
        if (frame % 2 == 1)
            history.Record(frame * 0.01, TelemetrySection::kStatus, telemetry);
        // The loss falls between frames 3 and 4, inside the window, yet the expected text has no
        // row at 0.035.
        if (frame == 3)
            history.MarkLinkLost(0.035);
    }
    const std::vector<std::size_t> signals = {SignalIndex("roll"), SignalIndex("temperature")};
    // Both window ends are included: 0.01 and 0.05 have rows, while frame 0 at 0.00 is left out.
    EXPECT_EQ(ShownSamplesCsv(history, signals, 0.01, 0.05), "seconds,roll,temperature\n"
                                                             "0.010,1.12,21.00\n"
                                                             "0.020,2.12,\n"
                                                             "0.030,3.12,23.00\n"
                                                             "0.040,4.12,\n"
                                                             "0.050,5.12,25.00\n");
}

TEST(ShownSamplesCsvTest, AnEmptyWindowGivesTheHeaderAlone)
{
    TelemetryHistory history;
    const std::vector<std::size_t> signals = {SignalIndex("power_1")};
    EXPECT_EQ(ShownSamplesCsv(history, signals, 0, 10), "seconds,power_1\n");
}

}  // namespace
