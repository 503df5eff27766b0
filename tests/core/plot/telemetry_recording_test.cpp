// SPDX-License-Identifier: GPL-3.0-or-later
// A recording read from its bytes: the values of Taluma's and gimbalctl's lines, empty cells,
// lines that do not parse and columns that are missing, counted and named while the rest is read,
// and the samples of a stretch with the breaks of a lost link.
#include "telemetry_recording.h"

#include "telemetry_columns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace gimbal;

namespace {

const std::size_t kRoll = FindTelemetrySignal("roll").value();
const std::size_t kGyroX = FindTelemetrySignal("gyro_x").value();
const std::size_t kGyrX = FindTelemetrySignal("gyr_x").value();

// A recording as the programs write it: lines at 100 a second, the status page from the third.
std::string Recorded(int lines, double start = 0.0)
{
    std::string text = TelemetryCsvHeader() + "\n";
    for (int line = 0; line < lines; ++line) {
        TelemetryRecord record;
        record.seconds = start + line * 0.01;
        record.telemetry.roll_angle = line * 0.5;
        record.telemetry.gyro_x = -line;
        record.carried = {.common = true, .status = line >= 2, .cells = false};
        record.link_alive = true;
        text += TelemetryCsvLine(record) + "\n";
    }
    return text;
}

}  // namespace

TEST(TelemetryRecording, ReadsEachLinesValuesAndLeavesEmptyCellsEmpty)
{
    const TelemetryRecording recording = ReadTelemetryRecording(Recorded(5));
    ASSERT_TRUE(recording.has_header);
    EXPECT_TRUE(recording.missing_columns.empty());
    EXPECT_EQ(recording.bad_line_count, 0u);
    ASSERT_EQ(recording.Lines(), 5u);
    EXPECT_DOUBLE_EQ(recording.seconds[3], 0.03);
    EXPECT_FLOAT_EQ(recording.values[kRoll][3], 1.5f);
    EXPECT_TRUE(std::isnan(recording.values[kGyroX][1]));
    EXPECT_FLOAT_EQ(recording.values[kGyroX][4], -4.0f);
}

// Each fault is counted and named by its line (the header is line 1); the good lines are read.
TEST(TelemetryRecording, LinesThatDoNotParseAreCountedAndNamedAndTheRestIsRead)
{
    std::string text = Recorded(6);
    const std::string header = TelemetryCsvHeader();
    // Line 4: a value that is no number; line 6: back in time; the last line cut off.
    std::size_t line_start = 0;
    for (int line = 1; line < 4; ++line)
        line_start = text.find('\n', line_start) + 1;
    text.insert(text.find(',', line_start) + 1, "x");
    text += "0.01,0,0,1.00\n";
    text += Recorded(1, 0.2).substr(header.size() + 1, 30);

    const TelemetryRecording recording = ReadTelemetryRecording(text);
    EXPECT_EQ(recording.Lines(), 5u);
    EXPECT_EQ(recording.bad_line_count, 3u);
    ASSERT_EQ(recording.bad_lines.size(), 3u);
    EXPECT_EQ(recording.bad_lines[0].line, 4u);
    EXPECT_EQ(recording.bad_lines[0].fault, TelemetryRecording::Fault::kNotANumber);
    EXPECT_EQ(recording.bad_lines[1].line, 8u);
    EXPECT_EQ(recording.bad_lines[1].fault, TelemetryRecording::Fault::kCellCount);
    EXPECT_EQ(recording.bad_lines[2].line, 9u);
    EXPECT_EQ(recording.bad_lines[2].fault, TelemetryRecording::Fault::kCellCount);

    // Back in time, with every cell.
    const std::string back = Recorded(3) + Recorded(1, 0.0).substr(header.size() + 1);
    const TelemetryRecording going_back = ReadTelemetryRecording(back);
    EXPECT_EQ(going_back.Lines(), 3u);
    ASSERT_EQ(going_back.bad_lines.size(), 1u);
    EXPECT_EQ(going_back.bad_lines[0].fault, TelemetryRecording::Fault::kTimeGoesBack);
}

TEST(TelemetryRecording, MissingColumnsAreNamedAndTheOthersRead)
{
    // An older recording: the first columns only, in another order, with a column of its own.
    const TelemetryRecording recording =
        ReadTelemetryRecording("roll,note,seconds,gyro_x\r\n1.5,a,0.00,2.0\r\n2.5,b,0.01,\r\n");
    ASSERT_TRUE(recording.has_header);
    EXPECT_EQ(recording.missing_columns.size(), kTelemetrySignals.size() - 2);
    EXPECT_NE(std::find(recording.missing_columns.begin(), recording.missing_columns.end(), "gyr_x"),
              recording.missing_columns.end());
    ASSERT_EQ(recording.Lines(), 2u);
    EXPECT_FLOAT_EQ(recording.values[kRoll][1], 2.5f);
    EXPECT_FALSE(recording.HasSignal(kGyrX));

    // A column named twice is read where it first stands, so each signal keeps one value a line.
    const TelemetryRecording twice = ReadTelemetryRecording("seconds,roll,roll,seconds\n0.00,1,7,9\n0.01,2,8,9\n");
    ASSERT_EQ(twice.Lines(), 2u);
    ASSERT_EQ(twice.values[kRoll].size(), 2u);
    EXPECT_FLOAT_EQ(twice.values[kRoll][1], 2.0f);
    EXPECT_DOUBLE_EQ(twice.seconds[1], 0.01);

    const TelemetryRecording no_time = ReadTelemetryRecording("roll,pitch\n1,2\n");
    EXPECT_FALSE(no_time.has_header);
    EXPECT_EQ(no_time.missing_columns.front(), "seconds");
    EXPECT_EQ(no_time.Lines(), 0u);
    EXPECT_FALSE(ReadTelemetryRecording("").has_header);
}

TEST(TelemetryRecording, AStretchsSamplesBreakWhereTheLinkWasLost)
{
    // 0.00-0.04, then a second of silence, then 1.04-1.08.
    const std::string text = Recorded(5) + Recorded(5, 1.04).substr(TelemetryCsvHeader().size() + 1);
    const TelemetryRecording recording = ReadTelemetryRecording(text);
    std::vector<PlotSample> samples;
    recording.SamplesBetween(kRoll, 0.02, 1.06, samples);
    ASSERT_EQ(samples.size(), 3u + 1u + 3u);
    EXPECT_DOUBLE_EQ(samples[0].seconds, 0.02);
    EXPECT_TRUE(std::isnan(samples[3].value));
    EXPECT_DOUBLE_EQ(samples[4].seconds, 1.04);
    // Lines without the status page give no sample of its values.
    recording.SamplesBetween(kGyroX, 0.0, 0.04, samples);
    EXPECT_EQ(samples.size(), 3u);
}
