// SPDX-License-Identifier: GPL-3.0-or-later
// The S.Bus tool's 47-byte protocol, from the tool's side of the line.

#include "sim_test_frames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace checks;
using namespace firmware;
using namespace sim;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Plays the S.Bus tool against a GimbalSimulator. A test first builds a simulator with Start or
// StartWith, then sends commands through Ask at chosen simulated times and checks the bytes that
// come back. In an answer, byte 4 reports on a save, bytes 28-33 hold the attitude, byte 36 the
// command and bytes 37-44 the data. The low and high commands each carry half of sixteen
// functions, 0-7 and 8-15, one data byte per function. The flash store belongs to the fixture, so
// its count runs on when a test starts another simulator.
constexpr std::uint8_t kReadMapLow = 0x99;
constexpr std::uint8_t kReadMapHigh = 0xA0;
constexpr std::uint8_t kReadMapEnd = 0xA1;
constexpr std::uint8_t kReadLiveLow = 0xC0;
constexpr std::uint8_t kReadLiveHigh = 0xC1;
constexpr std::uint8_t kWriteMapLow = 0x19;
constexpr std::uint8_t kWriteMapHigh = 0x20;
constexpr std::uint8_t kWriteMapEnd = 0x21;

// Save succeeds each time here, so a failure seen in an answer must come from the simulator's
// failing_commands and not from this store.
class CountingFlashStore : public FlashStore {
public:
    bool Save(const FlashImage& image) override
    {
        ++saves;
        last = image;
        return true;
    }
    int saves = 0;
    FlashImage last{};
};

// googletest builds a new fixture for each test, so saves starts at 0 there. Neither member
// function runs by itself: simulator_ is null until Start or StartWith is called.
class SbusTest : public ::testing::Test {
protected:
    // The attitude of the fixed curves, which the answers below expect.
    GimbalSimulator& Start(const std::vector<int>& failing = {})
    {
        SimulatorConfig config = ScriptedMotionConfig();
        for (int code : failing)
            config.failing_commands.set(static_cast<std::size_t>(code));
        return StartWith(config);
    }

    // Replaces any earlier simulator with one holding the factory image, so a map written before
    // is gone, while flash_ stays as it was.
    GimbalSimulator& StartWith(const SimulatorConfig& config)
    {
        simulator_ = std::make_unique<GimbalSimulator>(config, FactoryFlashImage(), flash_);
        return *simulator_;
    }

    Bytes Ask(std::uint8_t command, double seconds, std::uint8_t save = 0, std::array<std::uint8_t, 8> data = {})
    {
        return Exchange(*simulator_, SbusHostFrame(command, save, data), AtSeconds(seconds));
    }

    // The answer must have at least 45 bytes, as the slice is taken without a check.
    static Bytes Data(const Bytes& answer) { return Bytes(answer.begin() + 37, answer.begin() + 45); }

    // Declared before simulator_ and so destroyed after it: the store outlives the simulator that
    // was handed it.
    CountingFlashStore flash_;
    std::unique_ptr<GimbalSimulator> simulator_;
};

TEST_F(SbusTest, MapReadsAtSwitchOnMatchWrittenOutFrames)
{
    // Attitude at switch-on: yaw 180.00 (18000) in bytes 28-29, roll and pitch 0.
    const std::vector<std::pair<std::uint8_t, Bytes>> cases{
        {kReadMapLow, {0xBE, 0xA0, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0,    0,    0,    0,
                       0,    0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0x50, 0x46, 0x00, 0x00,
                       0x00, 0x00, 0x00, 0x00, 0x99, 0, 0, 0, 0, 5, 0, 0, 7,  // mode on channel 5, tracking on 7
                       0x37, 0x91}},
        {kReadMapHigh,
         {0xBE, 0xA0, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x50, 0x46,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xA0, 0, 2, 6, 1, 3, 4, 0, 0,  // pitch 2, photo/record 6, step zoom 1,
                                                                             // linear zoom 3, yaw 4
          0xCD, 0xA2}},
    };
    for (const auto& [command, expected] : cases) {
        SCOPED_TRACE(command);
        ASSERT_EQ(expected.size(), 47u);
        // A new simulator for each command keeps both frames at the switch-on state, whatever the
        // case before did.
        Start();
        EXPECT_EQ(Ask(command, 0.0), expected);
    }
}

TEST_F(SbusTest, AttitudeIsSentInUnsignedHundredthsOfADegree)
{
    Start();
    // At 4.5 s roll is -15 and pitch -9.567 degrees: sent turned once around.
    const Bytes answer = Ask(kReadLiveLow, 4.5);
    ASSERT_EQ(answer.size(), 47u);
    // Yaw, roll and pitch, two bytes each, low byte first. Roll -15 becomes 345.00, sent as 34500
    // = 0x86C4, so C4 comes before 86. A signed 16-bit reading would turn such values negative.
    const Bytes attitude(answer.begin() + 28, answer.begin() + 34);
    EXPECT_EQ(attitude, (Bytes{0xCB, 0x68, 0xC4, 0x86, 0xE3, 0x88}));  // 268.27, 345.00, 350.43
}

TEST_F(SbusTest, WrittenMapTakesEffectAtTheEndOfTheWriteCycle)
{
    Start();
    // A byte's place is the function and its value the channel, 0 for none: here mode (4) moves to
    // channel 9 and tracking (7) to 8. Each channel written in the two halves differs from the
    // factory one, so an old value can't pass for a new one.
    const std::array<std::uint8_t, 8> low{0, 0, 0, 0, 9, 0, 0, 8};
    const std::array<std::uint8_t, 8> high{0, 10, 11, 12, 13, 14, 0, 0};
    const Bytes zeros(8, 0);

    const Bytes echo_low = Ask(kWriteMapLow, 1.0, 0, low);
    const Bytes echo_high = Ask(kWriteMapHigh, 1.05, 0, high);
    ASSERT_EQ(echo_low.size(), 47u);
    ASSERT_EQ(echo_high.size(), 47u);
    EXPECT_EQ(echo_low[36], kWriteMapLow);
    EXPECT_EQ(echo_high[36], kWriteMapHigh);
    // A write is answered with its command and empty data, not with the map just sent, so the map
    // has to be read back to see what holds.
    EXPECT_EQ(Data(echo_low), zeros);
    EXPECT_EQ(Data(Ask(kReadMapLow, 1.1)), (Bytes{0, 0, 0, 0, 5, 0, 0, 7})) << "nothing applied before the end";

    const Bytes echo_end = Ask(kWriteMapEnd, 1.15);
    ASSERT_EQ(echo_end.size(), 47u);
    EXPECT_EQ(echo_end[36], kWriteMapEnd);
    EXPECT_EQ(Data(Ask(kReadMapLow, 1.2)), (Bytes{0, 0, 0, 0, 9, 0, 0, 8}));
    EXPECT_EQ(Data(Ask(kReadMapHigh, 1.25)), (Bytes{0, 10, 11, 12, 13, 14, 0, 0}));
    const Bytes read_end = Ask(kReadMapEnd, 1.3);
    ASSERT_EQ(read_end.size(), 47u);
    EXPECT_EQ(read_end[36], kReadMapEnd);
    EXPECT_EQ(Data(read_end), zeros);
}

TEST_F(SbusTest, LiveValuesSweepThroughTheFullRangeOnAssignedFunctions)
{
    Start();
    // Functions with a channel in the factory map: mode 4, tracking 7, pitch 9, photo/record 10,
    // step zoom 11, linear zoom 12, yaw 13; the other nine have none and read 0.
    const std::vector<int> assigned{4, 7, 9, 10, 11, 12, 13};
    // Both arrays start at 0. A function without a channel therefore keeps 0 in both just when no
    // sample of it ever differed from 0.
    std::array<int, 16> low{}, high{};
    for (int tick = 0; tick < 600; ++tick) {  // 30 s of 50 ms frames
        const double seconds = tick * 0.05;
        const Bytes first = Ask(kReadLiveLow, seconds);
        const Bytes second = Ask(kReadLiveHigh, seconds);
        ASSERT_EQ(first.size(), 47u);
        ASSERT_EQ(second.size(), 47u);
        for (int i = 0; i < 8; ++i) {
            for (const auto& [function, answer] : {std::pair{i, &first}, std::pair{i + 8, &second}}) {
                // The data byte is signed: 0x9C is 156 as sent and -100 after the cast. Without
                // the cast the lower end of the sweep would never show.
                const int value = static_cast<std::int8_t>((*answer)[37 + static_cast<std::size_t>(i)]);
                low[static_cast<std::size_t>(function)] = std::min(low[static_cast<std::size_t>(function)], value);
                high[static_cast<std::size_t>(function)] = std::max(high[static_cast<std::size_t>(function)], value);
            }
        }
    }
    for (int function = 0; function < 16; ++function) {
        SCOPED_TRACE(function);
        const bool is_assigned = std::find(assigned.begin(), assigned.end(), function) != assigned.end();
        if (is_assigned) {
            EXPECT_EQ(low[static_cast<std::size_t>(function)], -100);
            EXPECT_EQ(high[static_cast<std::size_t>(function)], 100);
        } else {
            EXPECT_EQ(low[static_cast<std::size_t>(function)], 0);
            EXPECT_EQ(high[static_cast<std::size_t>(function)], 0);
        }
    }
}

// A save of 2 is the request; the answer's byte 4 is 0x02 for stored and 0x82 for failed.
// Repeating the request in following frames doesn't store again; a frame with 0 ends it, and the
// next 2 counts as new.
TEST_F(SbusTest, SaveRequestStoresOnceAndReportsTheOutcomeWhileItStands)
{
    Start();
    EXPECT_EQ(Ask(kReadLiveLow, 1.0).at(4), 0x00) << "no request, no news";
    EXPECT_EQ(Ask(kReadLiveHigh, 1.05, 2).at(4), 0x02);
    EXPECT_EQ(Ask(kReadLiveLow, 1.1, 2).at(4), 0x02);
    EXPECT_EQ(flash_.saves, 1);
    EXPECT_EQ(flash_.last, FactoryFlashImage());
    EXPECT_EQ(Ask(kReadLiveHigh, 1.15).at(4), 0x00);
    EXPECT_EQ(Ask(kReadLiveLow, 1.2, 2).at(4), 0x02);
    EXPECT_EQ(flash_.saves, 2) << "a new request stores again";

    // Command 3 is the one a save depends on, so failing it gives 0x82. The count stays at the 2
    // reached with the first simulator.
    Start({3});
    EXPECT_EQ(Ask(kReadLiveLow, 1.0, 2).at(4), 0x82);
    EXPECT_EQ(flash_.saves, 2) << "a failing store never reaches the flash";
}

TEST_F(SbusTest, HeldChannelsKeepTheirValueBeyondTheSweep)
{
    SimulatorConfig config;
    // Keys are channels, not functions: channel 5 feeds data byte 4 and channel 7 data byte 7.
    // Both values lie outside the sweep's -100 to 100, so a swept value can't be mistaken for a
    // held one, and both still fit a signed byte.
    config.sbus.held_channels = {{5, -120}, {7, 120}};  // mode and tracking in the factory map
    StartWith(config);
    for (const double seconds : {0.0, 1.3, 7.7}) {
        SCOPED_TRACE(seconds);
        const Bytes live = Data(Ask(kReadLiveLow, seconds));
        EXPECT_EQ(static_cast<std::int8_t>(live[4]), -120);
        EXPECT_EQ(static_cast<std::int8_t>(live[7]), 120);
    }
    EXPECT_NE(Data(Ask(kReadLiveHigh, 1.3)), Data(Ask(kReadLiveHigh, 2.6))) << "the other channels still move";
}

TEST_F(SbusTest, SlowStoreReportsItsOutcomeOnlyWhenDone)
{
    for (const auto& [failing, outcome] : {std::pair{false, 0x02}, std::pair{true, 0x82}}) {
        SCOPED_TRACE(outcome);
        SimulatorConfig config;
        config.sbus.save_time = std::chrono::milliseconds{100};
        config.failing_commands.set(3, failing);
        StartWith(config);
        EXPECT_EQ(Ask(kReadLiveLow, 1.0, 2).at(4), 0x00) << "still writing";
        EXPECT_EQ(Ask(kReadLiveHigh, 1.05, 2).at(4), 0x00);
        // Asked at 1.0 s with a save time of 100 ms, the store counts as done at exactly 1.1 s; at
        // 1.05 s it does not yet.
        EXPECT_EQ(Ask(kReadLiveLow, 1.1, 2).at(4), outcome);
        EXPECT_EQ(Ask(kReadLiveHigh, 1.15, 2).at(4), outcome);
    }
    // The count covers both passes: one save from the first and none from the failing second.
    EXPECT_EQ(flash_.saves, 1) << "stored once, when asked";
}

}  // namespace
