// SPDX-License-Identifier: GPL-3.0-or-later
#include "expected_texts.h"
#include "hex_bytes.h"
#include "window_harness.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTextBrowser>

#include "sbus_host_frames.h"
#include "sim_test_frames.h"

#include <gtest/gtest.h>

#include <string>

using namespace firmware;
using namespace sbus;
using namespace sim;

namespace {

// Factory assignment: mode 5 and tracking 7 in the low half; pitch 2, photo/record 6,
// step zoom 1, linear zoom 3 and yaw 4 in the high half.
const char kHost19Factory[] =
    "ABCD 0000 00 0000000000000000000000000000000000000000000000 0000 0000 0000 0000 19 0000000005000007 5723";
const char kHost20Factory[] =
    "ABCD 0000 00 0000000000000000000000000000000000000000000000 0000 0000 0000 0000 20 0002060103040000 AD10";
// The factory assignment with pitch on 8 and yaw on 9.
const char kHost20PitchEightYawNine[] =
    "ABCD 0000 00 0000000000000000000000000000000000000000000000 0000 0000 0000 0000 20 0008060103090000 1C0F";

// The simulated gimbal's factory assignment.
const ChannelMap kFactoryMap = {0, 0, 0, 0, 5, 0, 0, 7, 0, 2, 6, 1, 3, 4, 0, 0};
// Box indices of the factory assignment in row order.
const std::vector<int> kFactoryBoxes = {1, 3, 4, 6, 0, 2, 5};

struct Tick {
    const char* sent;
    const char* status;
};

void RunTicks(WindowHarness& harness, const std::vector<Tick>& ticks)
{
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        SCOPED_TRACE("tick " + std::to_string(i + 1));
        EXPECT_EQ(harness.TickAndAnswer(), HexFrame(ticks[i].sent));
        EXPECT_EQ(harness.Status(), Utf8(ticks[i].status));
        EXPECT_EQ(harness.StatusStyle(), QStringLiteral("color:green"));
    }
}

TEST(WindowChannels, UploadWritesTheBoxesAndReadsThemBack)
{
    WindowHarness harness;
    harness.BringLinkUp();
    ASSERT_EQ(harness.BoxIndices(), kFactoryBoxes);

    const std::vector<ShownMessage> shown = CaptureMessageBoxes([&harness] {
        harness.Box(0)->setCurrentIndex(7);
        harness.Box(1)->setCurrentIndex(8);
    });
    EXPECT_TRUE(shown.empty());
    harness.Click("updatePushButton");

    const ExpectedTexts& expected = Expected();
    RunTicks(harness, {
                          {kHost19Factory, expected.updating},  // still held from the connection's read
                          {kHost20PitchEightYawNine, expected.uploading},
                          {kHost21, expected.uploading},
                          {kHostC0, expected.uploadComplete},
                          {kHost99, expected.uploadComplete},
                          {kHostA0, expected.updating},
                          {kHostA1, expected.updating},
                          {kHostC0, expected.saveHint},
                          {kHostC1, expected.saveHint},
                      });
    EXPECT_EQ(harness.BoxIndices(), std::vector<int>({7, 8, 4, 6, 0, 2, 5}));
}

TEST(WindowChannels, SaveRequestTravelsUntilTheGimbalAnswers)
{
    struct Case {
        bool storeFails;
        std::uint8_t outcome;
        const char* message;
    };
    const Case cases[] = {{false, 0x02, Expected().savedOk}, {true, 0x82, Expected().saveFailed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SimulatorConfig config;
        config.sbus.save_time = kTickTime;  // the first answer after the request has no news yet
        config.failing_commands.set(3, c.storeFails);
        WindowHarness harness(config);
        harness.BringLinkUp();
        harness.Click("programPushButton");

        // No news from the gimbal: the request stays in byte 4.
        EXPECT_EQ(harness.TickAndAnswer()[4], 2);
        ASSERT_EQ(harness.gimbal.lastAnswer().at(4), 0);
        EXPECT_EQ(harness.TickAndAnswer()[4], 2);
        ASSERT_EQ(harness.gimbal.lastAnswer().at(4), c.outcome);
        EXPECT_EQ(harness.TickAndAnswer()[4], 0);
        EXPECT_EQ(harness.Status(), Utf8(c.message));

        // The answer stays readable: still shown 1.5 s of ticks later, and 2 s after it came
        // "Connection is normal..." returns.
        for (int tick = 1; tick <= 30; ++tick) {
            EXPECT_EQ(harness.TickAndAnswer()[4], 0);
            ASSERT_EQ(harness.Status(), Utf8(c.message)) << "tick " << tick;
        }
        int ticks = 30;
        while (harness.Status() == Utf8(c.message) && ticks < 60) {
            harness.TickAndAnswer();
            ++ticks;
        }
        EXPECT_EQ(ticks, 40);
        EXPECT_EQ(harness.Status(), Utf8(Expected().connectionNormal));
    }
}

TEST(WindowChannels, RestoreDefaultWritesTheFactoryAssignment)
{
    WindowHarness harness({}, StoredMap({0, 0, 0, 0, 2, 0, 0, 4, 0, 3, 7, 5, 6, 1, 0, 0}));
    harness.BringLinkUp();
    ASSERT_EQ(harness.BoxIndices(), std::vector<int>({2, 0, 1, 3, 4, 5, 6}));

    harness.Click("DefaultPushButton");
    const ExpectedTexts& expected = Expected();
    RunTicks(harness, {
                          {kHost19Factory, expected.updating},  // still held from the connection's read
                          {kHost20Factory, expected.uploading},
                          {kHost21, expected.uploading},
                          {kHostC0, expected.uploadComplete},
                          {kHost99, expected.uploadComplete},
                          {kHostA0, expected.updating},
                          {kHostA1, expected.updating},
                          {kHostC0, expected.saveHint},
                      });
    EXPECT_EQ(harness.gimbal.simulator().Channels(), kFactoryMap);
    EXPECT_EQ(harness.BoxIndices(), kFactoryBoxes);
}

TEST(WindowChannels, ConflictIsRefusedWithOneWarning)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::size_t, int>> before;  // row and index chosen first, freely
        std::size_t row;
        int chosen;
        int expectedIndex;
        bool warned;
    };
    const Case cases[] = {
        // A box away from the gimbal's channel: a refused choice still goes back to the gimbal's.
        {"pitch onto yaw's channel", {{0, 15}}, 0, 3, 1, true},
        {"tracking onto photo/record's channel", {{3, 15}}, 3, 5, 6, true},
        {"step zoom onto linear zoom's channel", {}, 4, 2, 0, true},
        {"pitch onto a free channel", {}, 0, 10, 10, false},
        // Yaw has meanwhile taken pitch's old channel: the box goes back all the same, and the
        // refusal is reported once.
        {"correction onto a taken channel", {{0, 15}, {1, 1}}, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowHarness harness;
        harness.BringLinkUp();
        for (const auto& [row, index] : c.before) {
            harness.Box(row)->setCurrentIndex(index);
            ASSERT_EQ(harness.Box(row)->currentIndex(), index);
        }

        const std::vector<ShownMessage> shown =
            CaptureMessageBoxes([&] { harness.Box(c.row)->setCurrentIndex(c.chosen); });
        EXPECT_EQ(harness.Box(c.row)->currentIndex(), c.expectedIndex);
        if (c.warned) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].title, Utf8(Expected().warningTitle));
            EXPECT_EQ(shown[0].text, Utf8(Expected().warningText));
        } else {
            EXPECT_TRUE(shown.empty());
        }
    }
}

TEST(WindowChannels, ConflictBeforeAnyReadBackLeavesTheBoxEmptyWithoutAWarning)
{
    // A first connection loads the boxes; the second begins with nothing read back yet.
    WindowHarness harness;
    harness.BringLinkUp();
    harness.Click("startPushButton");
    harness.ConnectToGimbal();
    harness.TickWithoutAnswer();

    const std::vector<ShownMessage> shown = CaptureMessageBoxes([&harness] {
        harness.Box(2)->setCurrentIndex(8);
        harness.Box(3)->setCurrentIndex(8);
    });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(harness.Box(2)->currentIndex(), 8);
    EXPECT_EQ(harness.Box(3)->currentIndex(), -1);

    // The empty box goes out as 0: mode 9, tracking 0.
    harness.Click("updatePushButton");
    EXPECT_EQ(harness.TickWithoutAnswer(), HexFrame("ABCD 0000 00 0000000000000000000000000000000000000000000000 0000 "
                                                    "0000 0000 0000 19 0000000009000000 68F6"));
}

TEST(WindowChannels, LiveValuesAndAttitude)
{
    // Inputs held on the factory map's channels, some beyond the sliders' reach; the attitude
    // of the fixed curves.
    SimulatorConfig config = ScriptedMotionConfig();
    config.sbus.held_channels = {
        {2, 120},   // pitch
        {4, -120},  // yaw
        {5, -100},  // mode
        {7, 0},     // tracking
        {1, 105},   // step zoom
        {3, -106},  // linear zoom
        {6, 50},    // photo/record
    };
    WindowHarness harness(config);
    harness.BringLinkUp();

    // The attitude is shown as soon as a matching frame is read. At 4.5 s the gimbal sends
    // roll -15 and pitch -9.57 degrees turned once around, and yaw 268.27.
    harness.gimbal.Advance(std::chrono::milliseconds{4500} - harness.gimbal.now() - kTickTime);
    harness.TickAndAnswer();
    ASSERT_EQ(harness.gimbal.now(), std::chrono::milliseconds{4500});
    EXPECT_EQ(harness.Find<QLineEdit>("lineEdit")->text(), QStringLiteral("345.00"));
    EXPECT_EQ(harness.Find<QLineEdit>("lineEdit_2")->text(), QStringLiteral("350.43"));
    EXPECT_EQ(harness.Find<QLineEdit>("lineEdit_3")->text(), QStringLiteral("268.27"));

    harness.TickAndAnswer();
    harness.TickAndAnswer();
    // In the rows' order: the value shown and the slider's position.
    struct Shown {
        const char* text;
        int position;
    };
    const Shown shown[] = {{"120", 105}, {"-120", -105}, {"-100", -100}, {"0", 0},
                           {"105", 105}, {"-106", -105}, {"50", 50}};
    static_assert(std::size(shown) == kChannelRowCount);
    for (std::size_t row = 0; row < kChannelRowCount; ++row) {
        const ChannelRow& names = kChannelRows[row];
        EXPECT_EQ(harness.Find<QTextBrowser>(names.valueName)->toPlainText(), QString::fromLatin1(shown[row].text))
            << names.valueName;
        EXPECT_EQ(harness.Find<QSlider>(names.sliderName)->value(), shown[row].position) << names.sliderName;
    }
}

}  // namespace
