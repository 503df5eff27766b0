// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration program's 80-byte protocol, from the host's side of the line.

#include "sim_test_frames.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace checks;
using namespace firmware;
using namespace sim;

namespace {

using Bytes = std::vector<std::uint8_t>;

class GimbalLinkTest : public ::testing::Test {
protected:
    // The fixed curves: the written-out frames below are theirs.
    GimbalSimulator& Start(const std::vector<int>& failing = {}, std::optional<std::size_t> corrupted = {})
    {
        SimulatorConfig config = ScriptedMotionConfig();
        config.corrupt_stored_parameter = corrupted;
        for (int code : failing)
            config.failing_commands.set(static_cast<std::size_t>(code));
        simulator_ = std::make_unique<GimbalSimulator>(config, FactoryFlashImage(), flash_);
        return *simulator_;
    }

    MemoryFlashStore flash_;
    std::unique_ptr<GimbalSimulator> simulator_;
};

// Common part at switch-on, the same in every frame below: gimbal state 0, error 0, firmware
// 12; roll 0, pitch 0, yaw 180.00 (18000); the three rates as GYRX-Z in thousandths:
// 5*pi deg/s (15708), 6.25*pi (19635), 11.25*pi (35343).
struct AnswerCase {
    std::string name;
    std::vector<int> failing;
    Bytes host_frame;
    Bytes expected;
};

TEST_F(GimbalLinkTest, AnswersAtSwitchOnMatchWrittenOutFrames)
{
    const std::vector<AnswerCase> cases{
        {"download of block 1 with the factory values",
         {},
         LinkHostFrame(0, 17),
         {0x2B, 0xE6, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x50, 0x46, 0x5C, 0x3D, 0x00, 0x00, 0xB3, 0x4C,
          0x00, 0x00, 0x0F, 0x8A, 0x00, 0x00, 0x11,
          // roll KT KP KI KD DP, pitch ..., yaw ...
          30, 60, 10, 40, 5, 30, 50, 8, 35, 5, 30, 70, 12, 45, 5,
          // roll angle KP KI KD DP, two bytes outside the block, pitch angle, two outside
          20, 1, 10, 2, 0, 0, 20, 1, 10, 2, 0, 0,
          // yaw angle KP KI KD DP, two outside
          25, 1, 12, 2, 0, 0,
          // max rates, max powers, temperature KP KI KD DP target max power, gimbal and camera type
          100, 100, 120, 80, 80, 80, 40, 2, 10, 1, 45, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0x2E, 0xBA}},
        {"download of block 2 with a failed test command",
         {9},
         LinkHostFrame(9, 18),
         {0x2B, 0xE6, 0x89, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x50, 0x46, 0x5C, 0x3D, 0x00, 0x00, 0xB3, 0x4C,
          0x00, 0x00, 0x0F, 0x8A, 0x00, 0x00, 0x12,
          // sensor signs, sensor indices, pole pairs, motor reversed, angle reversed
          1, 1, 1, 0, 1, 2, 14, 14, 14, 0, 0, 0, 0, 0, 0,
          // ratios in tenths, tracking KP, KI, KD
          15, 12, 15, 10, 10, 10, 1, 1, 1, 5, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
          0, 0, 0, 0x0C, 0x60}},
        {"status page acknowledging the run command",
         {},
         LinkHostFrame(1, 33),
         {0x2B, 0xE6, 0x01, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x50, 0x46, 0x5C, 0x3D, 0x00, 0x00, 0xB3, 0x4C,
          0x00, 0x00, 0x0F, 0x8A, 0x00, 0x00, 0x21, 0x9D, 0x00, 0xC4, 0x00, 0x61, 0x01,  // gyro in tenths: 157,
                                                                                         // 196, 353
          0x00, 0x00, 0x00, 0x00, 0x64, 0x00,  // acc in hundredths of g: 0, 0, 1.00
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // not read
          0x50, 0x46, 0x50, 0x46, 0x50, 0x46,  // angles 1-3: 180.00
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // powers: motors off while initialising
          0x00,                                // calibration not ready yet
          0x94, 0x11,                          // temperature 45.00, the factory target
          0x1E, 0x00,                          // heater at 30, half its limit of 60
          0x00, 0x00, 0xFF,                    // no progress, calibration code 0xFF
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4D, 0x2E}},
        {"cell page",
         {},
         LinkHostFrame(0, 34),
         {0x2B, 0xE6, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x50, 0x46, 0x5C, 0x3D, 0x00, 0x00, 0xB3, 0x4C,
          0x00, 0x00, 0x0F, 0x8A, 0x00, 0x00, 0x22,
          // 0, 383, 707, 924, 1000, 924, 707, 383, 0, -383, -707, -924, -1000, -924, -707, -383
          0x00, 0x00, 0x7F, 0x01, 0xC3, 0x02, 0x9C, 0x03, 0xE8, 0x03, 0x9C, 0x03, 0xC3, 0x02, 0x7F, 0x01, 0x00, 0x00,
          0x81, 0xFE, 0x3D, 0xFD, 0x64, 0xFC, 0x18, 0xFC, 0x64, 0xFC, 0x3D, 0xFD, 0x81, 0xFE, 0, 0, 0, 0, 0, 0, 0, 0, 0,
          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFC, 0xED}},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.expected.size(), 80u);
        GimbalSimulator& simulator = Start(c.failing);
        EXPECT_EQ(Exchange(simulator, c.host_frame, SimTime{0}), c.expected);
    }
}

TEST_F(GimbalLinkTest, EveryCommandOfTheTableIsAcknowledged)
{
    struct Row {
        std::uint8_t code;
        std::uint8_t ack;
        std::uint8_t failed_ack;
    };
    const std::vector<Row> rows{
        {1, 0x01, 0x81},
        {2, 0x02, 0x82},
        {3, 0x03, 0x83},
        {9, 0x09, 0x89},
        {10, 0x0A, 0x8A},
        {11, 0x0B, 0x8B},
        {17, 0x11, 0x91},
        {18, 0x12, 0x92},
        {19, 0x13, 0x93},
        {20, 0x14, 0x94},
        {21, 0x15, 0x95},
        {22, 0x16, 0x96},
        {23, 0x17, 0x97},
        {24, 0x18, 0x98},
        {25, 0x19, 0x99},
        // no command, and codes outside the table: no acknowledgement
        {0, 0, 0},
        {12, 0, 0},
        {16, 0, 0},
        {26, 0, 0},
        {129, 0, 0},
    };
    for (bool failing : {false, true}) {
        GimbalSimulator& simulator =
            failing ? Start({1, 2, 3, 9, 10, 11, 17, 18, 19, 20, 21, 22, 23, 24, 25}) : Start();
        double seconds = 4.0;
        for (const Row& row : rows) {
            SCOPED_TRACE("code " + std::to_string(row.code) + (failing ? " failing" : ""));
            // Each command follows a frame without one, as after the host has cleared it.
            Exchange(simulator, LinkHostFrame(0, 33), AtSeconds(seconds += 0.01));
            const Bytes answer = Exchange(simulator, LinkHostFrame(row.code, 33), AtSeconds(seconds += 0.01));
            ASSERT_EQ(answer.size(), 80u);
            EXPECT_EQ(answer[2], failing ? row.failed_ack : row.ack);
        }
    }
}

TEST_F(GimbalLinkTest, AcknowledgesEveryFrameThatStillCarriesTheCommand)
{
    GimbalSimulator& simulator = Start();
    const std::vector<std::pair<std::uint8_t, std::uint8_t>> command_and_ack{{22, 22}, {22, 22}, {22, 22}, {0, 0},
                                                                             {22, 22}, {18, 18}, {0, 0}};
    double seconds = 3.0;
    for (const auto& [command, ack] : command_and_ack)
        EXPECT_EQ(Exchange(simulator, LinkHostFrame(command, 34), AtSeconds(seconds += 0.01)).at(2), ack);
}

TEST_F(GimbalLinkTest, RunAndStopChangeTheGimbalState)
{
    struct Step {
        double seconds;
        std::uint8_t command;
        std::uint8_t ack;
        std::uint8_t state;
    };
    const std::vector<Step> steps{
        {0.0, 0, 0, 0},                  // initialising
        {0.5, 2, 2, 0},                  // stop taken while initialising ...
        {2.5, 0, 0, 2},                  // ... and in force once started
        {2.6, 1, 1, 1},                  // run
        {2.7, 0, 0, 1}, {2.8, 2, 2, 2},  // stop
        {2.9, 2, 2, 2}, {3.0, 1, 1, 1},
    };
    GimbalSimulator& simulator = Start();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.seconds);
        const Bytes answer = Exchange(simulator, LinkHostFrame(step.command, 33), AtSeconds(step.seconds));
        ASSERT_EQ(answer.size(), 80u);
        EXPECT_EQ(answer[2], step.ack);
        EXPECT_EQ(answer[3], step.state);
    }

    GimbalSimulator& refusing = Start({2});
    EXPECT_EQ(Exchange(refusing, LinkHostFrame(2, 33), AtSeconds(2.5)).at(2), 0x82);
    EXPECT_EQ(Exchange(refusing, LinkHostFrame(0, 33), AtSeconds(2.6)).at(3), 1) << "a failed stop leaves it running";
}

TEST_F(GimbalLinkTest, CalibrationsRunWithProgressAndAreAcknowledgedWhenDone)
{
    struct Step {
        double seconds;
        std::uint8_t command;
        std::uint8_t ack;
        std::uint8_t state;
        std::uint8_t ready;     // byte 55
        std::uint8_t progress;  // byte 60
        std::uint8_t percent;   // byte 61
        std::uint8_t code;      // byte 62
    };
    const std::vector<Step> gyro{
        {1.0, 7, 0x87, 0, 0, 0, 0, 0xFF},                                  // refused: sensors not ready
        {1.1, 0, 0, 0, 0, 0, 0, 0xFF},     {3.5, 0, 0, 1, 1, 0, 0, 0xFF},  // ready now
        {3.5, 7, 0, 3, 0, 1, 0, 0xFF},                                     // started: paused, not ready for another one
        {4.5, 7, 0, 3, 0, 1, 50, 0xFF},                                    // half way, still no acknowledgement
        {4.6, 8, 0x88, 3, 0, 1, 55, 0xFF},                                 // a second calibration is refused meanwhile
        {4.7, 7, 0, 3, 0, 1, 60, 0xFF},                                    // asked again, it follows the run under way
        {5.6, 7, 7, 1, 1, 2, 100, 0xFF},  // done: acknowledged, lamp blue, running again
        {5.7, 0, 0, 1, 1, 2, 100, 0xFF},
    };
    GimbalSimulator& simulator = Start();
    for (const Step& step : gyro) {
        SCOPED_TRACE(step.seconds);
        const Bytes answer = Exchange(simulator, LinkHostFrame(step.command, 33), AtSeconds(step.seconds));
        ASSERT_EQ(answer.size(), 80u);
        EXPECT_EQ(answer[2], step.ack);
        EXPECT_EQ(answer[3], step.state);
        EXPECT_EQ(answer[55], step.ready);
        EXPECT_EQ(answer[60], step.progress);
        EXPECT_EQ(answer[61], step.percent);
        EXPECT_EQ(answer[62], step.code);
    }

    const std::vector<Step> failing_motor{
        {0.5, 4, 0, 0, 0, 1, 0, 0xFF},     // motor calibration needs no ready sensors
        {2.6, 4, 0x84, 1, 0, 3, 0, 0x04},  // fails at the end: lamp red, code of the calibration
    };
    GimbalSimulator& failing = Start({4});
    for (const Step& step : failing_motor) {
        SCOPED_TRACE(step.seconds);
        const Bytes answer = Exchange(failing, LinkHostFrame(step.command, 33), AtSeconds(step.seconds));
        ASSERT_EQ(answer.size(), 80u);
        EXPECT_EQ(answer[2], step.ack);
        EXPECT_EQ(answer[60], step.progress);
        EXPECT_EQ(answer[62], step.code);
    }
}

TEST_F(GimbalLinkTest, UploadedBlocksComeBackOnDownload)
{
    const std::vector<int> block1{25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 46, 47,
                                  48, 49, 52, 53, 54, 55, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71};
    const std::vector<int> block2{25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38,
                                  39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51};
    // Every byte of the page area set: block bytes to a value of their own, the rest to 0xEE,
    // which the gimbal must neither keep nor send back.
    auto upload = [](std::uint8_t mode, const std::vector<int>& block, int value_offset) {
        Bytes frame = LinkHostFrame(0, mode);
        for (int offset = 25; offset <= 77; ++offset)
            frame[static_cast<std::size_t>(offset)] = 0xEE;
        for (int offset : block)
            frame[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(offset + value_offset);
        SealFrameCrc(frame);
        return frame;
    };
    GimbalSimulator& simulator = Start();
    const Bytes echo1 = Exchange(simulator, upload(1, block1, 0), AtSeconds(3.0));
    const Bytes echo2 = Exchange(simulator, upload(2, block2, 100), AtSeconds(3.01));
    ASSERT_EQ(echo1.size(), 80u);
    ASSERT_EQ(echo2.size(), 80u);
    EXPECT_EQ(echo1[24], 1);
    EXPECT_EQ(echo2[24], 2);

    const Bytes download1 = Exchange(simulator, LinkHostFrame(0, 17), AtSeconds(3.02));
    const Bytes download2 = Exchange(simulator, LinkHostFrame(0, 18), AtSeconds(3.03));
    ASSERT_EQ(download1.size(), 80u);
    ASSERT_EQ(download2.size(), 80u);
    for (int offset = 25; offset <= 77; ++offset) {
        SCOPED_TRACE(offset);
        const bool in1 = std::find(block1.begin(), block1.end(), offset) != block1.end();
        const bool in2 = std::find(block2.begin(), block2.end(), offset) != block2.end();
        EXPECT_EQ(download1[static_cast<std::size_t>(offset)], in1 ? offset : 0);
        EXPECT_EQ(download2[static_cast<std::size_t>(offset)], in2 ? offset + 100 : 0);
    }
}

// A gimbal told to corrupt one stored parameter keeps exactly that byte with its lowest bit
// flipped, in whichever block it travels, and every other byte as sent.
TEST_F(GimbalLinkTest, CorruptedParameterComesBackWithOneBitFlipped)
{
    for (const char* key : {"m_roll_pid_kp", "m_heading_objtrack_kd"}) {
        SCOPED_TRACE(key);
        const std::size_t corrupted = *FindParameter(key);
        const ParameterSlot& slot = ParameterSlots()[corrupted];
        GimbalSimulator& simulator = Start({}, corrupted);
        const std::uint8_t upload_mode = slot.block;
        Bytes frame = LinkHostFrame(0, upload_mode);
        for (int offset = 25; offset <= 71; ++offset)
            frame[static_cast<std::size_t>(offset)] = 40;
        SealFrameCrc(frame);
        ASSERT_EQ(Exchange(simulator, frame, AtSeconds(3.0)).size(), 80u);
        const Bytes download =
            Exchange(simulator, LinkHostFrame(0, static_cast<std::uint8_t>(16 + slot.block)), AtSeconds(3.01));
        ASSERT_EQ(download.size(), 80u);
        for (const ParameterSlot& other : ParameterSlots()) {
            if (other.block != slot.block)
                continue;
            SCOPED_TRACE(other.key);
            EXPECT_EQ(download[other.offset], &other == &slot ? 41 : 40);
        }
    }
}

TEST_F(GimbalLinkTest, EachValidFrameOfEitherProtocolGetsOneAnswer)
{
    GimbalSimulator& simulator = Start();
    Bytes damaged = LinkHostFrame(1, 33);
    damaged[40] ^= 0x01;
    Bytes stream = damaged;
    for (const Bytes& frame : {LinkHostFrame(0, 34), SbusHostFrame(0xC0), LinkHostFrame(0, 17)})
        stream.insert(stream.end(), frame.begin(), frame.end());

    // Byte by byte, as a slow line delivers it.
    for (std::uint8_t byte : stream)
        simulator.Receive(std::span<const std::uint8_t>(&byte, 1), AtSeconds(3.0));
    Bytes answers;
    simulator.TakeDue(AtSeconds(3.0), answers);

    ASSERT_EQ(answers.size(), 80u + 47u + 80u);
    EXPECT_EQ(answers[0], 0x2B);
    EXPECT_EQ(answers[24], 34);
    EXPECT_EQ(answers[80], 0xBE);
    EXPECT_EQ(answers[80 + 36], 0xC0);
    EXPECT_EQ(answers[127], 0x2B);
    EXPECT_EQ(answers[127 + 24], 17);
}

TEST_F(GimbalLinkTest, LiveValuesMoveSmoothly)
{
    GimbalSimulator& simulator = Start();
    double roll_low = 1e9, roll_high = -1e9, yaw_low = 1e9, yaw_high = -1e9;
    double largest_roll_step = 0, largest_yaw_step = 0;
    double previous_roll = 0, previous_yaw = 180;
    int temperature_low = 1 << 20, temperature_high = -(1 << 20);
    for (int tick = 0; tick < 1600; ++tick) {  // 16 s in 10 ms frames
        const Bytes answer = Exchange(simulator, LinkHostFrame(0, 33), SimTime{tick * 10000});
        ASSERT_EQ(answer.size(), 80u);
        const double roll = Little16(answer, 6) * 0.01;
        const double yaw = static_cast<std::uint16_t>(Little16(answer, 10)) * 0.01;
        roll_low = std::min(roll_low, roll);
        roll_high = std::max(roll_high, roll);
        yaw_low = std::min(yaw_low, yaw);
        yaw_high = std::max(yaw_high, yaw);
        largest_roll_step = std::max(largest_roll_step, std::abs(roll - previous_roll));
        largest_yaw_step = std::max(largest_yaw_step, std::abs(yaw - previous_yaw));
        previous_roll = roll;
        previous_yaw = yaw;
        temperature_low = std::min<int>(temperature_low, Little16(answer, 56));
        temperature_high = std::max<int>(temperature_high, Little16(answer, 56));
    }
    EXPECT_LT(roll_low, -14.0);
    EXPECT_GT(roll_high, 14.0);
    EXPECT_LT(yaw_low, 91.0);
    EXPECT_GT(yaw_high, 269.0);
    EXPECT_LT(largest_roll_step, 0.2) << "no jumps a 3D view would show";
    EXPECT_LT(largest_yaw_step, 0.4);
    EXPECT_GT(temperature_high - temperature_low, 100) << "temperature must visibly change";
}

}  // namespace
