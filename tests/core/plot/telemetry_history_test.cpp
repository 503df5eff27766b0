// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry_history.h"

#include "allocation_count.h"
#include "control_ids.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace gimbal;

namespace {

// Drives TelemetryHistory through Record and MarkLinkLost and reads the per-signal rings back.
// Scripted events check which section feeds which signal and where gaps go, a long run checks
// capacity and the absence of allocations, and a last test compares the newest samples with the
// texts of the fields. Rings are addressed by the signal's index in kTelemetrySignals, looked up
// here by name.
std::size_t SignalIndex(std::string_view name)
{
    return FindTelemetrySignal(name).value();
}

struct Point {
    double seconds;
    double value;  // NaN: a gap
};

// Copies the ring out by index, where 0 is the oldest sample, so that a test can compare and print
// it as a plain list.
std::vector<Point> Points(const SignalRing& ring)
{
    std::vector<Point> points;
    for (std::size_t index = 0; index < ring.Size(); ++index)
        points.push_back({ring[index].seconds, ring[index].value});
    return points;
}

// Needs equal length, order and exact times. Values are compared exactly too, except that two NaNs
// count as equal, since == would reject a gap that is right.
MATCHER_P(SamePoints, expected, "")
{
    if (arg.size() != expected.size())
        return false;
    for (std::size_t index = 0; index < arg.size(); ++index) {
        const bool both_gaps = std::isnan(arg[index].value) && std::isnan(expected[index].value);
        if (arg[index].seconds != expected[index].seconds || (!both_gaps && arg[index].value != expected[index].value))
            return false;
    }
    return true;
}

std::string Describe(const std::vector<Point>& points)
{
    std::string text;
    for (const Point& point : points)
        text += "(" + std::to_string(point.seconds) + ", " + std::to_string(point.value) + ") ";
    return text;
}

// One write of a section into the record, or a loss of the link.
struct Event {
    double seconds;
    // Events are written as plain brace lists in member order, so a status event has to give a 0
    // for roll before its acc_x.
    enum { kCommon, kStatus, kCells, kLost } what;
    double roll = 0.0;
    double acc_x = 0.0;
};

// One telemetry record lives through all events, as a receiver's would: a status event still
// carries the last roll. If the history sampled signals of other sections, that old roll would
// show up as an extra point.
void Feed(TelemetryHistory& history, const std::vector<Event>& events)
{
    GimbalTelemetry telemetry;
    for (const Event& event : events) {
        switch (event.what) {
        case Event::kCommon:
            telemetry.roll_angle = event.roll;
            history.Record(event.seconds, TelemetrySection::kCommon, telemetry);
            break;
        case Event::kStatus:
            telemetry.acc_x = event.acc_x;
            history.Record(event.seconds, TelemetrySection::kStatus, telemetry);
            break;
        case Event::kCells:
            // The record is passed on unchanged; a cell page must add no sample to the plotted
            // signals.
            history.Record(event.seconds, TelemetrySection::kCells, telemetry);
            break;
        case Event::kLost:
            history.MarkLinkLost(event.seconds);
            break;
        }
    }
}

TEST(TelemetryHistory, EachSignalTakesASampleOnlyFromTheSectionThatCarriesIt)
{
    const double gap = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::vector<Point> roll;
        std::vector<Point> acc_x;
    };
    // The second loss at 0.60 adds nothing, because the newest sample is already a gap. A ring
    // that is still empty gets no gap either, as acc_x shows in the third case. In the last case
    // the loss is reported at 0.90 after a sample at 1.00, so the gap takes the time 1.00 and the
    // ring's times never run backwards.
    const Case cases[] = {
        {"a status page and a cell page between common sections",
         {{0.00, Event::kCommon, 1.5},
          {0.00, Event::kStatus, 0, 0.25},
          {0.01, Event::kCommon, -2.25},
          {0.01, Event::kCells},
          {0.02, Event::kCommon, 3.0}},
         {{0.00, 1.5}, {0.01, -2.25}, {0.02, 3.0}},
         {{0.00, 0.25}}},
        {"the link lost and found again",
         {{0.00, Event::kCommon, 1.0},
          {0.00, Event::kStatus, 0, 0.5},
          {0.50, Event::kLost},
          {0.60, Event::kLost},
          {2.00, Event::kCommon, 2.0}},
         {{0.00, 1.0}, {0.50, gap}, {2.00, 2.0}},
         {{0.00, 0.5}, {0.50, gap}}},
        {"no gap where nothing was drawn yet",
         {{0.00, Event::kCommon, 1.0}, {0.50, Event::kLost}, {1.00, Event::kStatus, 0, 0.75}},
         {{0.00, 1.0}, {0.50, gap}},
         {{1.00, 0.75}}},
        {"a gap dated after its last sample even when the clock read earlier",
         {{1.00, Event::kCommon, 1.0}, {0.90, Event::kLost}},
         {{1.00, 1.0}, {1.00, gap}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TelemetryHistory history;
        Feed(history, c.events);
        const std::vector<Point> roll = Points(history.Signal(SignalIndex("roll")));
        const std::vector<Point> acc_x = Points(history.Signal(SignalIndex("acc_x")));
        EXPECT_THAT(roll, SamePoints(c.roll)) << Describe(roll);
        EXPECT_THAT(acc_x, SamePoints(c.acc_x)) << Describe(acc_x);
        // Every signal of a section has exactly the samples of its section's fellows.
        for (std::size_t index = 0; index < kTelemetrySignals.size(); ++index) {
            // Signals outside the common section are measured against acc_x, so this also requires
            // that they all come with the status section.
            const bool common = kTelemetrySignals[index].section == TelemetrySection::kCommon;
            EXPECT_EQ(history.Signal(index).Size(), common ? roll.size() : acc_x.size())
                << kTelemetrySignals[index].name;
        }
    }
}

// Frames at 100 a second for longer than a ring holds: the longest time window stays whole and
// the oldest samples give way.
TEST(TelemetryHistory, KeepsTheLongestWindowAtTheFullFrameRate)
{
    TelemetryHistory history;
    GimbalTelemetry telemetry;
    // Enough frames to fill a ring twice and 37 more, so the reads below meet a ring that has
    // wrapped and starts at an uneven place.
    const int frames = 2 * int(TelemetryHistory::kSamplesPerSignal) + 37;
    // Read after the history is built, so the storage it sets up for itself is not counted; from
    // here to the check after the loop nothing may call operator new.
    const std::size_t allocations_before = AllocationCount();
    double last = 0.0;
    std::size_t roll_window = 0, temperature_window = 0;
    for (int frame = 0; frame < frames; ++frame) {
        last = frame * 0.01;
        telemetry.roll_angle = frame;
        history.Record(last, TelemetrySection::kCommon, telemetry);
        // Status comes with the even frames, 50 a second, which gives temperature half as many
        // samples in the window as roll.
        if (frame % 2 == 0)
            history.Record(last, TelemetrySection::kStatus, telemetry);
        const double first = last - TelemetryHistory::kLongestWindowSeconds;
        // Reading the window inside the loop puts the lookup and Between under the allocation
        // check as well, at many positions of the wrap. The sizes of the last frame are the ones
        // checked later.
        roll_window = history.Signal(SignalIndex("roll")).Between(first, last).size();
        temperature_window = history.Signal(SignalIndex("temperature")).Between(first, last).size();
    }
    // Adds one gap to the rings, so roll has taken frames + 1 samples in all.
    history.MarkLinkLost(last + 0.5);
    EXPECT_EQ(AllocationCount(), allocations_before) << "recording or reading allocated";

    const SignalRing& roll = history.Signal(SignalIndex("roll"));
    EXPECT_EQ(roll.Size(), TelemetryHistory::kSamplesPerSignal);
    // Roll's value is its frame number, so it tells which sample is oldest. With N places and 2N +
    // 37 frames plus the gap, N + 38 samples have been pushed out, and frame N + 38 is the first
    // one left.
    EXPECT_EQ(roll[0].value, double(frames + 1 - int(TelemetryHistory::kSamplesPerSignal)));
    EXPECT_TRUE(std::isnan(roll.Newest().value));
    // 60 s at 100 and at 50 a second with both ends, give or take the rounding of the steps.
    EXPECT_NEAR(double(roll_window), 6001.0, 1.0);
    EXPECT_NEAR(double(temperature_window), 3001.0, 1.0);
}

// The plotted value of a record is the number its field shows: the same field, and the same
// text when written with the signal's decimals.
TEST(TelemetryHistory, NewestSampleReadsAsTheFieldBesideIt)
{
    const std::map<std::string_view, int> field_of_signal = {
        {"roll", IDC_ROLL_ANGLE_FIELD},
        {"pitch", IDC_PITCH_ANGLE_FIELD},
        {"yaw", IDC_YAW_ANGLE_FIELD},
        {"gyr_x", IDC_GYR_X_FIELD},
        {"gyr_y", IDC_GYR_Y_FIELD},
        {"gyr_z", IDC_GYR_Z_FIELD},
        {"acc_x", IDC_ACC_X_FIELD},
        {"acc_y", IDC_ACC_Y_FIELD},
        {"acc_z", IDC_ACC_Z_FIELD},
        {"gyro_x", IDC_GYRO_X_FIELD},
        {"gyro_y", IDC_GYRO_Y_FIELD},
        {"gyro_z", IDC_GYRO_Z_FIELD},
        {"angle_1", IDC_ANGLE_1_FIELD},
        {"angle_2", IDC_ANGLE_2_FIELD},
        {"angle_3", IDC_ANGLE_3_FIELD},
        {"power_1", IDC_POWER_1_FIELD},
        {"power_2", IDC_POWER_2_FIELD},
        {"power_3", IDC_POWER_3_FIELD},
        {"temperature", IDC_TEMPERATURE_FIELD},
        {"temp_control_output", IDC_TEMPERATURE_OUTPUT_FIELD},
    };
    // A signal added without an entry in the map stops the test here with a clear count, before
    // the lookups by name below.
    ASSERT_EQ(field_of_signal.size(), kTelemetrySignals.size());

    // Each field its own value, with more digits than any field shows.
    GimbalTelemetry telemetry;
    // Multiplying by -1.7 makes the values grow and change sign: -3.14159, about 5.4637, about
    // -9.1653. No two signals share a value, so a sample taken from the wrong member gives a
    // different text.
    double value = -3.14159;
    for (const TelemetrySignal& signal : kTelemetrySignals) {
        telemetry.*signal.field = value;
        value = value * -1.7 + 0.123;
    }
    TelemetryHistory history;
    std::map<int, std::string> field_texts;
    // These two sections cover the plotted signals. The history and the formatter get the same
    // record, so a difference in the texts can only come from the choice of field or the
    // formatting.
    for (const TelemetrySection section : {TelemetrySection::kCommon, TelemetrySection::kStatus}) {
        history.Record(1.0, section, telemetry);
        for (const TelemetryFieldText& field : FormatTelemetrySection(section, telemetry))
            field_texts[field.control] = field.text;
    }
    for (std::size_t index = 0; index < kTelemetrySignals.size(); ++index) {
        const TelemetrySignal& signal = kTelemetrySignals[index];
        SCOPED_TRACE(std::string(signal.name));
        // Newest needs a sample to return, so an empty ring ends the test here.
        ASSERT_FALSE(history.Signal(index).Empty());
        // Comparing texts rather than numbers also checks the signal's decimals. The two lookups
        // use at, which throws for a missing name or control instead of adding an empty entry.
        EXPECT_EQ(SignalValueText(signal, history.Signal(index).Newest().value),
                  field_texts.at(field_of_signal.at(signal.name)));
    }
}

}  // namespace
