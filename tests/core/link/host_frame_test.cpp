// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

using namespace gimbal;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes 25-77 of a record.
Bytes Page(const FrameBytes& record)
{
    // The end iterator is exclusive: this is 53 bytes and leaves out the checksum at 78 and 79,
    // which changes with every frame.
    return Bytes(record.begin() + 25, record.begin() + 78);
}

// Pins a whole frame, checksum included, for a polling mode on a fresh record.
TEST(HostFrame, FirstFrameOfARunWithoutUpload)
{
    // The record must start zeroed, because BuildHostFrame leaves alone the page bytes it does not
    // own.
    FrameBytes record{};
    BuildHostFrame(record, 2, 17, ParameterSet{});
    SealFrame(record);

    // The 80 bytes in order: two header bytes, command 2, zeros at 3-23, mode 17 (0x11) at 24,
    // zeros at 25-77 and the checksum. Mode 17 uploads no block, so the default parameters leave
    // no trace.
    Bytes expected = {0xA3, 0x5C, 0x02};
    expected.insert(expected.end(), 21, 0x00);
    expected.push_back(0x11);
    expected.insert(expected.end(), 53, 0x00);
    expected.push_back(0xF2);
    expected.push_back(0x4B);
    EXPECT_EQ(Bytes(record.begin(), record.end()), expected);
}

// Each mode rewrites only its own block; the other bytes keep what earlier frames put there.
TEST(HostFrame, BlocksPersistAcrossModes)
{
    ParameterSet parameters;
    // Most values name their own place. For the first block the whole part is the byte offset, so
    // 25.9 belongs in byte 25 as 25; the objtrack gains are 100 plus the offset, so 143.5 goes to
    // byte 43. The fractions show that values are truncated: 25.9 rounded would be 26.
    const struct {
        ParameterKey key;
        double value;
    } reals[] = {
        {"m_roll_pid_kt", 25.9},        {"m_roll_pid_kp", 26.9},        {"m_roll_pid_ki", 27.9},
        {"m_roll_pid_kd", 28.9},        {"m_roll_pid_kdp", 29.9},       {"m_pitch_pid_kt", 30.9},
        {"m_pitch_pid_kp", 31.9},       {"m_pitch_pid_ki", 32.9},       {"m_pitch_pid_kd", 33.9},
        {"m_pitch_pid_kdp", 34.9},      {"m_heading_pid_kt", 35.9},     {"m_heading_pid_kp", 36.9},
        {"m_heading_pid_ki", 37.9},     {"m_heading_pid_kd", 38.9},     {"m_heading_pid_kdp", 39.9},
        {"m_gb_roll_pid_kp", 40.9},     {"m_gb_roll_pid_ki", 41.9},     {"m_gb_roll_pid_kd", 42.9},
        {"m_gb_roll_pid_kdp", 43.9},    {"m_gb_pitch_pid_kp", 46.9},    {"m_gb_pitch_pid_ki", 47.9},
        {"m_gb_pitch_pid_kd", 48.9},    {"m_gb_pitch_pid_kdp", 49.9},   {"m_gb_heading_pid_kp", 52.9},
        {"m_gb_heading_pid_ki", 53.9},  {"m_gb_heading_pid_kd", 54.9},  {"m_gb_heading_pid_kdp", 55.9},
        {"m_roll_max_rate", 58.9},      {"m_pitch_max_rate", 59.9},     {"m_heading_max_rate", 60.9},
        {"m_roll_max_power", 61.9},     {"m_pitch_max_power", 62.9},    {"m_heading_max_power", 63.9},
        {"m_pid_temp_kp", 64.9},        {"m_pid_temp_ki", 65.9},        {"m_pid_temp_kd", 66.9},
        {"m_pid_temp_kdp", 67.9},       {"m_pid_temp_target", 68.9},    {"m_pid_temp_max_power", 69.9},
        {"m_motor1_pole_pairs", 14.9},  {"m_motor2_pole_pairs", 7.0},   {"m_motor3_pole_pairs", 255.0},
        {"m_roll_pidtgain_ratio", 2.3}, {"m_pitch_pidtgain_ratio", 10}, {"m_heading_pidtgain_ratio", 0.7},
        {"m_roll_objtrack_kp", 143.5},  {"m_pitch_objtrack_kp", 144.5}, {"m_heading_objtrack_kp", 145.5},
        {"m_roll_objtrack_ki", 146.5},  {"m_pitch_objtrack_ki", 147.5}, {"m_heading_objtrack_ki", 148.5},
        {"m_roll_objtrack_kd", 149.5},  {"m_pitch_objtrack_kd", 150.5}, {"m_heading_objtrack_kd", 151.5},
    };
    for (const auto& r : reals) {
        parameters.SetReal(r.key, r.value);
    }
    // The -1 entries check that a negative selector goes out as its low 8 bits, 255.
    const struct {
        ParameterKey key;
        std::int32_t value;
    } integers[] = {
        {"m_gimbal_type", -1},     {"m_camera_type", 3},      {"m_sensor_x_sign", 1},   {"m_sensor_y_sign", 0},
        {"m_sensor_z_sign", 1},    {"m_sensor_x_index", 2},   {"m_sensor_y_index", -1}, {"m_sensor_z_index", 0},
        {"m_motor1_dir_rev", 1},   {"m_motor2_dir_rev", 1},   {"m_motor3_dir_rev", 0},  {"m_motor1_angle_rev", 0},
        {"m_motor2_angle_rev", 1}, {"m_motor3_angle_rev", 1},
    };
    for (const auto& i : integers) {
        parameters.SetInteger(i.key, i.value);
    }

    // Bytes 44-45, 50-51 and 56-57 belong to no parameter of mode 1 and keep the zeros of the
    // fresh record.
    const Bytes after_mode1 = {
        25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37,  38, 39, 40, 41, 42, 43,  // 25-43
        0,  0,  46, 47, 48, 49, 0,  0,  52, 53, 54, 55, 0,   0,                       // 44-57
        58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 255, 3,                       // 58-71
        0,  0,  0,  0,  0,  0,                                                        // 72-77
    };
    // Mode 2 replaces bytes 25-51 only. From 52 on the page still holds what mode 1 wrote,
    // including 255 and 3 at 70 and 71.
    const Bytes after_mode2 = {
        1,   0,   1,   2,   255, 0,   14,  7,   255, 1,  1,  0,  0,   1, 1, 23, 100, 7,  // 25-42
        143, 144, 145, 146, 147, 148, 149, 150, 151,                                     // 43-51
        52,  53,  54,  55,  0,   0,                                                      // 52-57
        58,  59,  60,  61,  62,  63,  64,  65,  66,  67, 68, 69, 255, 3,                 // 58-71
        0,   0,   0,   0,   0,   0,                                                      // 72-77
    };
    // Going back to mode 1 restores its own bytes but not the gaps, so 44-45 and 50-51 keep 144,
    // 145, 150 and 151 from mode 2. Byte 25 carries the value changed in between.
    const Bytes mode1_again = {
        200, 26,  27, 28, 29, 30, 31,  32,  33, 34, 35, 36, 37,  38, 39, 40, 41, 42, 43,  // 25-43
        144, 145, 46, 47, 48, 49, 150, 151, 52, 53, 54, 55, 0,   0,                       // 44-57
        58,  59,  60, 61, 62, 63, 64,  65,  66, 67, 68, 69, 255, 3,                       // 58-71
        0,   0,   0,  0,  0,  0,                                                          // 72-77
    };

    // One record serves all the builds below; a fresh one for each would hide whether bytes
    // persist.
    FrameBytes record{};
    // Captures by reference, so a parameter changed between two calls is seen by the next one.
    // Sealing each time lets the next build start from a finished frame, as in a running link.
    const auto build = [&](std::uint8_t command, std::uint8_t mode) {
        BuildHostFrame(record, command, mode, parameters);
        SealFrame(record);
        EXPECT_EQ(record[0], 0xA3);
        EXPECT_EQ(record[1], 0x5C);
        EXPECT_EQ(record[2], command);
        EXPECT_EQ(record[24], mode);
        // Bytes 3-23 stay zero in every mode used here.
        EXPECT_EQ(Bytes(record.begin() + 3, record.begin() + 24), Bytes(21, 0x00));
    };

    // The order of these calls matters, since each expected page builds on the one before it.
    build(0, 1);
    EXPECT_EQ(Page(record), after_mode1);
    build(0, 2);
    EXPECT_EQ(Page(record), after_mode2);

    // Polling modes rewrite no block, whatever the parameters hold now.
    parameters.SetReal("m_roll_pid_kt", 200.0);
    // Written out by mistake, this would turn byte 40 from 23 into 50.
    parameters.SetReal("m_roll_pidtgain_ratio", 5.0);
    build(5, 33);
    EXPECT_EQ(Page(record), after_mode2);
    build(0, 34);
    EXPECT_EQ(Page(record), after_mode2);
    build(2, 17);
    EXPECT_EQ(Page(record), after_mode2);

    // Only now does the 200.0 set before the polling frames reach byte 25.
    build(0, 1);
    EXPECT_EQ(Page(record), mode1_again);
}

// Covers the conversion alone: each case sets one parameter, builds one frame and looks at one
// byte.
TEST(HostFrame, EncodesEachKindAsOneByte)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // `real` and `integer` are both given, but only the one that fits the parameter's kind may
    // count; the other is zero.
    struct Case {
        ParameterKey key;
        double real;
        std::int32_t integer;
        std::uint8_t mode;
        std::size_t offset;
        std::uint8_t expected;
    };
    // Worked values: 1000 is 3 * 256 + 232 and leaves 232; -1.5 truncates to -1, whose low byte is
    // 255; -0.5 truncates to 0. Infinity and NaN have no integer value and must give 0. The ratio
    // 9.99 becomes 99.9 and then 99, and the selector 263 leaves 7.
    const Case cases[] = {
        // Numbers: truncated toward zero, low 8 bits.
        {"m_roll_pid_kp", 12.7, 0, 1, 26, 12},
        {"m_roll_pid_kp", 0.99, 0, 1, 26, 0},
        {"m_roll_pid_kp", 255.9, 0, 1, 26, 255},
        {"m_roll_pid_kp", 256, 0, 1, 26, 0},
        {"m_roll_pid_kp", 1000, 0, 1, 26, 232},
        {"m_roll_pid_kp", -1.5, 0, 1, 26, 255},
        {"m_roll_pid_kp", -0.5, 0, 1, 26, 0},
        {"m_roll_pid_kp", kInfinity, 0, 1, 26, 0},
        {"m_roll_pid_kp", std::nan(""), 0, 1, 26, 0},
        {"m_pid_temp_max_power", 99.99, 0, 1, 69, 99},
        {"m_motor1_pole_pairs", 14.9, 0, 2, 31, 14},
        {"m_heading_objtrack_kd", 7.5, 0, 2, 51, 7},
        // Ratios: times 10, truncated toward zero, low 8 bits.
        {"m_roll_pidtgain_ratio", 2.3, 0, 2, 40, 23},
        {"m_roll_pidtgain_ratio", 10.0, 0, 2, 40, 100},
        {"m_pitch_pidtgain_ratio", 0.1, 0, 2, 41, 1},
        {"m_pitch_pidtgain_ratio", 0.05, 0, 2, 41, 0},
        {"m_heading_pidtgain_ratio", 9.99, 0, 2, 42, 99},
        {"m_heading_pidtgain_ratio", 25.5, 0, 2, 42, 255},
        // Selectors and flags: low 8 bits of the integer.
        {"m_gimbal_type", 0, -1, 1, 70, 255},
        {"m_camera_type", 0, 263, 1, 71, 7},
        {"m_sensor_y_index", 0, 2, 2, 29, 2},
        {"m_sensor_z_index", 0, -1, 2, 30, 255},
        {"m_motor2_angle_rev", 0, 1, 2, 38, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << kParameterTable[c.key.index].key << " " << c.real << " / " << c.integer);
        ParameterSet parameters;
        parameters.SetReal(c.key, c.real);
        // The set has to keep the two forms apart: storing the integer 0 after the real 12.7 must
        // still send 12 for m_roll_pid_kp.
        parameters.SetInteger(c.key, c.integer);
        FrameBytes record{};
        BuildHostFrame(record, 0, c.mode, parameters);
        EXPECT_EQ(record[c.offset], c.expected);
    }
}

}  // namespace
