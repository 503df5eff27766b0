// SPDX-License-Identifier: GPL-3.0-or-later
#include "gimbal_frame.h"

#include "frame_envelope.h"
#include "host_frame.h"
#include "parameter_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

using namespace gimbal;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A sealed gimbal frame: header, zeros, and the given bytes at the given offsets.
FrameBytes GimbalFrame(std::initializer_list<std::pair<std::size_t, Bytes>> patches)
{
    // Value-initialisation zeroes the frame, so any offset a test leaves unpatched reads as 0 in
    // the decoder.
    FrameBytes frame{};
    frame[0] = 0x2B;
    frame[1] = 0xE6;
    // Patches are copied in list order, so a later one overwrites an earlier one where they
    // overlap. Nothing checks the length: a patch has to end by offset 77, because bytes 78 and 79
    // hold the CRC and a write past the end of the array is undefined behaviour.
    for (const auto& [offset, bytes] : patches) {
        std::copy(bytes.begin(), bytes.end(), frame.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    // Sealing has to come last, since the CRC is computed over the patched bytes. A byte changed
    // afterwards makes the decoder reject the frame, which the bad-CRC test relies on.
    SealFrame(frame);
    return frame;
}

// Pins the part shared by frames of every page: which fields are signed, their little-endian byte
// order and their scale. Angles are hundredths and the gyr values thousandths.
TEST(GimbalFrame, CommonPartWithSignsAndScales)
{
    struct Case {
        FrameBytes frame;
        GimbalCommonPart expected;
        std::uint8_t echo;
    };
    // The same bytes mean different things by field. FF FF gives roll -1, so -0.01, but yaw is
    // unsigned and gives 65535, so 655.35. In the second case 00 80 is -327.68 as roll and +327.68
    // as yaw. For the 32-bit fields, 40 E2 01 00 is 123456, so 123.456, and 00 00 00 80 is the
    // lowest value, -2147483.648.
    const Case cases[] = {
        {GimbalFrame({{2, {0x81, 0x03, 0x07, 0x0C}},
                      {6, {0xFF, 0xFF, 0x10, 0x27, 0xFF, 0xFF}},
                      {12, {0xFF, 0xFF, 0xFF, 0xFF, 0x40, 0xE2, 0x01, 0x00, 0x00, 0x00, 0x00, 0x80}},
                      {24, {0x21}}}),
         {129, 3, 7, 12, -0.01, 100.0, 655.35, -0.001, 123.456, -2147483.648},
         33},
        {GimbalFrame({{2, {0x01, 0x01, 0x00, 0xFF}},
                      {6, {0x00, 0x80, 0xFF, 0x7F, 0x00, 0x80}},
                      {12, {0xFF, 0xFF, 0xFF, 0x7F, 0x18, 0xFC, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00}},
                      {24, {0x07}}}),
         {1, 1, 0, 255, -327.68, 327.67, 327.68, 2147483.647, -1.0, 0.001},
         7},
    };
    for (const Case& c : cases) {
        const DecodedGimbalFrame decoded = DecodeGimbalFrame(c.frame.data());
        ASSERT_TRUE(decoded.accepted);
        EXPECT_EQ(decoded.common.ack_code, c.expected.ack_code);
        EXPECT_EQ(decoded.common.gimbal_state, c.expected.gimbal_state);
        EXPECT_EQ(decoded.common.error_code, c.expected.error_code);
        EXPECT_EQ(decoded.common.firmware_version, c.expected.firmware_version);
        // Scaled values go through floating-point arithmetic, so they are compared within a few
        // units in the last place instead of exactly.
        EXPECT_DOUBLE_EQ(decoded.common.roll_angle, c.expected.roll_angle);
        EXPECT_DOUBLE_EQ(decoded.common.pitch_angle, c.expected.pitch_angle);
        EXPECT_DOUBLE_EQ(decoded.common.yaw_angle, c.expected.yaw_angle);
        EXPECT_DOUBLE_EQ(decoded.common.gyr_x, c.expected.gyr_x);
        EXPECT_DOUBLE_EQ(decoded.common.gyr_y, c.expected.gyr_y);
        EXPECT_DOUBLE_EQ(decoded.common.gyr_z, c.expected.gyr_z);
        EXPECT_EQ(decoded.mode_echo, c.echo);
    }
}

// Echo 0x21 selects the status page. The 0xEE filler at offsets 37 to 42, 63 and 64 belongs to no
// checked field, so a field read from a shifted offset would pick it up and fail.
TEST(GimbalFrame, StatusPage)
{
    // Scales differ by group. Gyro is in tenths (0A 00 is 10, so 1.0), acc in hundredths (64 00 is
    // 100, so 1.0), angles are unsigned hundredths (FF FF is 655.35) and powers are signed and
    // unscaled (FF FF is -1). From offset 55 come a single byte, then two 16-bit values, 18 FC
    // (-1000, so -10.0) and D2 04 (1234), then three single bytes.
    const FrameBytes frame = GimbalFrame({
        {24, {0x21}},
        {25, {0x0A, 0x00, 0xF6, 0xFF, 0x00, 0x80}},                          // gyro
        {31, {0x64, 0x00, 0x9C, 0xFF, 0xE8, 0x03}},                          // acc
        {37, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},                          // not read
        {43, {0xFF, 0xFF, 0x10, 0x27, 0x01, 0x00}},                          // angles
        {49, {0xFF, 0xFF, 0x00, 0x80, 0x39, 0x30}},                          // powers
        {55, {0x01, 0x18, 0xFC, 0xD2, 0x04, 0x01, 0x32, 0xFF, 0xEE, 0xEE}},  // 55-64
    });
    const DecodedGimbalFrame decoded = DecodeGimbalFrame(frame.data());
    ASSERT_TRUE(decoded.accepted);
    ASSERT_EQ(decoded.page, GimbalPage::Status);
    const StatusPage& s = decoded.status;
    EXPECT_DOUBLE_EQ(s.gyro_x, 1.0);
    EXPECT_DOUBLE_EQ(s.gyro_y, -1.0);
    EXPECT_DOUBLE_EQ(s.gyro_z, -3276.8);
    EXPECT_DOUBLE_EQ(s.acc_x, 1.0);
    EXPECT_DOUBLE_EQ(s.acc_y, -1.0);
    EXPECT_DOUBLE_EQ(s.acc_z, 10.0);
    EXPECT_DOUBLE_EQ(s.angle_1, 655.35);
    EXPECT_DOUBLE_EQ(s.angle_2, 100.0);
    EXPECT_DOUBLE_EQ(s.angle_3, 0.01);
    EXPECT_EQ(s.power_1, -1.0);
    EXPECT_EQ(s.power_2, -32768.0);
    EXPECT_EQ(s.power_3, 12345.0);
    EXPECT_EQ(s.calibration_ready, 1);
    EXPECT_DOUBLE_EQ(s.temperature, -10.0);
    EXPECT_EQ(s.temp_control_output, 1234.0);
    EXPECT_EQ(s.progress_state, 1);
    EXPECT_EQ(s.progress_percent, 50);
    EXPECT_EQ(s.calibration_code, 255);
}

// Echo 0x22 selects sixteen signed 16-bit cells at offsets 25 to 56. The 0x99 bytes start right
// behind the last cell, so reading one byte too far along would change it. The pairs 34 12 (4660)
// and CC ED (-4660) expose a swapped byte order.
TEST(GimbalFrame, CellPage)
{
    const FrameBytes frame = GimbalFrame({
        {24, {0x22}},
        {25, {0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F, 0x34, 0x12, 0xCC, 0xED, 0x00, 0x01,
              0x01, 0x01, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0x00, 0x06, 0x00, 0x07, 0x00, 0xFE, 0xFF}},
        {57, {0x99, 0x99, 0x99}},
    });
    const DecodedGimbalFrame decoded = DecodeGimbalFrame(frame.data());
    ASSERT_TRUE(decoded.accepted);
    ASSERT_EQ(decoded.page, GimbalPage::Cells);
    const std::array<std::int16_t, 16> expected = {0,   1, -1, -32768, 32767, 4660, -4660, 256,
                                                   257, 2, 3,  4,      5,     6,    7,     -2};
    EXPECT_EQ(decoded.cells.cells, expected);
}

// Pairs a parameter, named by its key, with the value the decoded block should report for it. The
// key's index is what links it to the table and to the decoded entries.
struct Expected {
    ParameterKey key;
    double value;
};

// Compares a decoded block with the expected list position by position, so the order counts as
// well as the values. The expected entries must therefore follow the order in which the block
// reports its parameters.
void ExpectBlock(const DecodedGimbalFrame& decoded, const std::vector<Expected>& expected)
{
    const auto parameters = decoded.block.Parameters();
    // The sizes must match before the loop, which indexes both lists with the same i. A fatal
    // failure here returns from this helper only, not from the test that called it.
    ASSERT_EQ(parameters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(kParameterTable[expected[i].key.index].key);
        EXPECT_EQ(parameters[i].parameter, expected[i].key.index);
        EXPECT_DOUBLE_EQ(parameters[i].value, expected[i].value);
    }
}

TEST(GimbalFrame, ParameterBlock1ReadsOnlyItsOwnBytes)
{
    // Every page byte is 100 + its offset, including the bytes outside the block.
    Bytes page;
    // Since each byte is its offset plus 100, an expected value names the offset it must come
    // from: 146 means offset 46. The jumps in the expected list are bytes that must be skipped,
    // 44, 45, 50, 51, 56 and 57, and nothing after offset 71 may appear.
    for (int offset = 25; offset <= 77; ++offset) {
        page.push_back(static_cast<std::uint8_t>(100 + offset));
    }
    const FrameBytes frame = GimbalFrame({{24, {0x11}}, {25, page}});
    const DecodedGimbalFrame decoded = DecodeGimbalFrame(frame.data());
    ASSERT_TRUE(decoded.accepted);
    ASSERT_EQ(decoded.page, GimbalPage::ParameterBlock1);
    ExpectBlock(decoded, {
                             {"m_roll_pid_kt", 125},       {"m_roll_pid_kp", 126},       {"m_roll_pid_ki", 127},
                             {"m_roll_pid_kd", 128},       {"m_roll_pid_kdp", 129},      {"m_pitch_pid_kt", 130},
                             {"m_pitch_pid_kp", 131},      {"m_pitch_pid_ki", 132},      {"m_pitch_pid_kd", 133},
                             {"m_pitch_pid_kdp", 134},     {"m_heading_pid_kt", 135},    {"m_heading_pid_kp", 136},
                             {"m_heading_pid_ki", 137},    {"m_heading_pid_kd", 138},    {"m_heading_pid_kdp", 139},
                             {"m_gb_roll_pid_kp", 140},    {"m_gb_roll_pid_ki", 141},    {"m_gb_roll_pid_kd", 142},
                             {"m_gb_roll_pid_kdp", 143},   {"m_gb_pitch_pid_kp", 146},   {"m_gb_pitch_pid_ki", 147},
                             {"m_gb_pitch_pid_kd", 148},   {"m_gb_pitch_pid_kdp", 149},  {"m_gb_heading_pid_kp", 152},
                             {"m_gb_heading_pid_ki", 153}, {"m_gb_heading_pid_kd", 154}, {"m_gb_heading_pid_kdp", 155},
                             {"m_roll_max_rate", 158},     {"m_pitch_max_rate", 159},    {"m_heading_max_rate", 160},
                             {"m_roll_max_power", 161},    {"m_pitch_max_power", 162},   {"m_heading_max_power", 163},
                             {"m_pid_temp_kp", 164},       {"m_pid_temp_ki", 165},       {"m_pid_temp_kd", 166},
                             {"m_pid_temp_kdp", 167},      {"m_pid_temp_target", 168},   {"m_pid_temp_max_power", 169},
                             {"m_gimbal_type", 170},       {"m_camera_type", 171},
                         });
}

// Echo 0x12 selects a block of 27 single-byte parameters at offsets 25 to 51, one per byte without
// gaps. The 0xEE bytes from 52 on must not show up in it. Only the three ratios are scaled, in
// tenths: 0x17 is 23, so 2.3, and 0x96 is 150, so 15.0.
TEST(GimbalFrame, ParameterBlock2ReadsFlagsSelectorsRatiosAndGains)
{
    const FrameBytes frame = GimbalFrame({
        {24, {0x12}},
        {25, {0x01, 0x00, 0x01, 0x02, 0x00, 0x07, 0x00, 0x0E, 0xFF, 0x01, 0x00, 0x01, 0x00, 0x01,
              0x01, 0x17, 0x96, 0x00, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0xFF}},
        {52, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
    });
    const DecodedGimbalFrame decoded = DecodeGimbalFrame(frame.data());
    ASSERT_TRUE(decoded.accepted);
    ASSERT_EQ(decoded.page, GimbalPage::ParameterBlock2);
    ExpectBlock(decoded,
                {
                    {"m_sensor_x_sign", 1},         {"m_sensor_y_sign", 0},           {"m_sensor_z_sign", 1},
                    {"m_sensor_x_index", 2},        {"m_sensor_y_index", 0},          {"m_sensor_z_index", 7},
                    {"m_motor1_pole_pairs", 0},     {"m_motor2_pole_pairs", 14},      {"m_motor3_pole_pairs", 255},
                    {"m_motor1_dir_rev", 1},        {"m_motor2_dir_rev", 0},          {"m_motor3_dir_rev", 1},
                    {"m_motor1_angle_rev", 0},      {"m_motor2_angle_rev", 1},        {"m_motor3_angle_rev", 1},
                    {"m_roll_pidtgain_ratio", 2.3}, {"m_pitch_pidtgain_ratio", 15.0}, {"m_heading_pidtgain_ratio", 0},
                    {"m_roll_objtrack_kp", 10},     {"m_pitch_objtrack_kp", 11},      {"m_heading_objtrack_kp", 12},
                    {"m_roll_objtrack_ki", 13},     {"m_pitch_objtrack_ki", 14},      {"m_heading_objtrack_ki", 15},
                    {"m_roll_objtrack_kd", 16},     {"m_pitch_objtrack_kd", 17},      {"m_heading_objtrack_kd", 255},
                });
}

// Searches the block for a table index and returns the value by copy, so the caller may pass a
// temporary decoded frame.
double DownloadedValue(const DecodedGimbalFrame& decoded, std::size_t parameter)
{
    for (const DownloadedParameter& p : decoded.block.Parameters()) {
        if (p.parameter == parameter) {
            return p.value;
        }
    }
    // ADD_FAILURE records the failure and carries on. The fatal ASSERT macros return without a
    // value, so they can't be used in a function that returns double.
    ADD_FAILURE() << "parameter not in the block";
    return 0.0;
}

// The download itself keeps the byte's value; the range of the parameter limits it afterwards.
TEST(GimbalFrame, DownloadedValuesOutsideTheirRangeAreLimitedByTheTable)
{
    struct Case {
        ParameterKey key;
        std::uint8_t echo;
        std::size_t offset;
        std::uint8_t byte;
        double downloaded;
        double held;
    };
    // Both ends of a range are covered, along with values that must pass untouched. Ratio byte 150
    // downloads as 15.0 and is held at 10.0, byte 23 stays 2.3, and a pole pair count of 0 is
    // raised to 1.
    const Case cases[] = {
        {"m_roll_max_power", 17, 61, 200, 200.0, 100.0}, {"m_pid_temp_max_power", 17, 69, 101, 101.0, 100.0},
        {"m_roll_pid_kt", 17, 25, 255, 255.0, 255.0},    {"m_roll_pidtgain_ratio", 18, 40, 150, 15.0, 10.0},
        {"m_roll_pidtgain_ratio", 18, 40, 23, 2.3, 2.3}, {"m_motor1_pole_pairs", 18, 31, 0, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        const ParameterInfo& info = kParameterTable[c.key.index];
        // The cast to int makes the trace show a number, as a std::uint8_t would be streamed as a
        // character.
        SCOPED_TRACE(testing::Message() << info.key << " byte " << int(c.byte));
        const FrameBytes frame = GimbalFrame({{24, {c.echo}}, {c.offset, {c.byte}}});
        const double downloaded = DownloadedValue(DecodeGimbalFrame(frame.data()), c.key.index);
        EXPECT_DOUBLE_EQ(downloaded, c.downloaded);
        EXPECT_DOUBLE_EQ(ClampToRange(downloaded, info.min, info.max).value, c.held);
    }
}

// Every byte of a list position is that position, except 255: how an upload of a list with
// nothing chosen (-1) travels, and what a download of it brings back.
TEST(GimbalFrame, ASelectorByteOf255IsNothingChosen)
{
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int byte = 0; byte <= 255; ++byte) {
        const auto wire = static_cast<std::uint8_t>(byte);
        EXPECT_EQ(DecodeParameter(ParameterKey("m_camera_type").index, wire), byte == 255 ? -1.0 : byte);
        EXPECT_EQ(DecodeParameter(ParameterKey("m_sensor_z_index").index, wire), byte == 255 ? -1.0 : byte);
        // The 255 rule belongs to list selectors alone. A direction flag and a gain keep 255 as a
        // plain value.
        EXPECT_EQ(DecodeParameter(ParameterKey("m_motor1_dir_rev").index, wire), byte);
        EXPECT_EQ(DecodeParameter(ParameterKey("m_roll_pid_kp").index, wire), byte);
    }
}

// A byte within its parameter's range, downloaded into the record and uploaded again, goes out
// unchanged: every byte of a 0-255 gain, a 0-100 power and a ratio, and the pole pairs from 1.
TEST(GimbalFrame, BytesWithinRangeSurviveDownloadAndUpload)
{
    struct Case {
        ParameterKey key;
        std::uint8_t download_mode;
        std::size_t offset;
        int first_byte;
        int last_byte;
    };
    // The byte limits mirror each parameter's range: a ratio stops at byte 100, which is 10.0, and
    // pole pairs start at 1 because 0 would be clamped to 1 and go out as a different byte.
    const Case cases[] = {
        {"m_gb_pitch_pid_kdp", 17, 49, 0, 255},     {"m_heading_max_power", 17, 63, 0, 100},
        {"m_pitch_pidtgain_ratio", 18, 41, 0, 100}, {"m_motor3_pole_pairs", 18, 33, 1, 255},
        {"m_heading_objtrack_kd", 18, 51, 0, 255},
    };
    for (const Case& c : cases) {
        const ParameterInfo& info = kParameterTable[c.key.index];
        for (int byte = c.first_byte; byte <= c.last_byte; ++byte) {
            SCOPED_TRACE(testing::Message() << info.key << " byte " << byte);
            const FrameBytes frame =
                GimbalFrame({{24, {c.download_mode}}, {c.offset, {static_cast<std::uint8_t>(byte)}}});
            const ClampResult held =
                ClampToRange(DownloadedValue(DecodeGimbalFrame(frame.data()), c.key.index), info.min, info.max);
            // If clamping had changed the value, the byte could not be expected to come back, so a
            // wrong limit in the case list stops here first.
            ASSERT_TRUE(held.inside);
            // A fresh set for every byte keeps a value from an earlier round from standing in for
            // one that was not stored.
            ParameterSet parameters;
            parameters.SetReal(c.key, held.value);
            FrameBytes record{};
            // The upload mode is the download echo minus 16, so 17 becomes 1 and 18 becomes 2. The
            // uploaded record carries the parameter at the same offset as the downloaded page,
            // which is why c.offset serves both ways.
            BuildHostFrame(record, 0, static_cast<std::uint8_t>(c.download_mode - 16), parameters);
            ASSERT_EQ(record[c.offset], byte);
        }
    }
}

TEST(GimbalFrame, OtherEchoesCarryNoPage)
{
    // Includes the direct neighbours of the four page echoes 17, 18, 33 and 34, so a range test
    // that is off by one would be caught.
    for (std::uint8_t echo : {0, 1, 2, 16, 19, 32, 35, 255}) {
        SCOPED_TRACE(int(echo));
        // Bytes 25 and 26 are non-zero on purpose: read as a status or cell page they would give
        // 0x0605, so the zero checks below show that no page was decoded. The state byte at offset
        // 3 must still arrive, as the common part does not depend on the echo.
        const FrameBytes frame = GimbalFrame({{3, {0x01}}, {24, {echo}}, {25, {0x05, 0x06}}});
        const DecodedGimbalFrame decoded = DecodeGimbalFrame(frame.data());
        ASSERT_TRUE(decoded.accepted);
        EXPECT_EQ(decoded.mode_echo, echo);
        EXPECT_EQ(decoded.common.gimbal_state, 1);
        EXPECT_EQ(decoded.page, GimbalPage::None);
        EXPECT_TRUE(decoded.block.Parameters().empty());
        EXPECT_EQ(decoded.status.gyro_x, 0.0);
        EXPECT_EQ(decoded.cells.cells[0], 0);
    }
}

TEST(GimbalFrame, FrameWithABadCrcIsRejectedWhole)
{
    // The fields checked after a rejection are non-zero here (ack code 1, roll 100.0, echo 33,
    // gyro_x 1.0), so finding zeros later shows that nothing was decoded from the bad frame.
    const FrameBytes good = GimbalFrame({{2, {0x01, 0x01, 0x02, 0x0C}}, {6, {0x10, 0x27}}, {24, {0x21}}, {25, {0x0A}}});
    ASSERT_TRUE(DecodeGimbalFrame(good.data()).accepted);

    FrameBytes damaged = good;
    // One flipped bit at an offset the status page does not read: the frame must be refused even
    // though no decoded value would differ.
    damaged[40] ^= 0x01;
    FrameBytes swapped = good;
    std::swap(swapped[78], swapped[79]);
    // Swapping two equal CRC bytes would leave the frame valid, so this guards the case that
    // checks their order.
    ASSERT_NE(swapped[78], swapped[79]);
    FrameBytes host_header = good;
    host_header[0] = 0xA3;
    host_header[1] = 0x5C;

    for (const FrameBytes& frame : {damaged, swapped, host_header}) {
        const DecodedGimbalFrame decoded = DecodeGimbalFrame(frame.data());
        EXPECT_FALSE(decoded.accepted);
        EXPECT_EQ(decoded.page, GimbalPage::None);
        EXPECT_EQ(decoded.common.ack_code, 0);
        EXPECT_EQ(decoded.common.roll_angle, 0.0);
        EXPECT_EQ(decoded.mode_echo, 0);
        EXPECT_EQ(decoded.status.gyro_x, 0.0);
    }
}

}  // namespace
