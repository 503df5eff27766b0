// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry_text.h"

#include "control_ids.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <utility>

using namespace gimbal;

namespace {

// Both texts are a space and two upper-case hex digits, but the colours follow opposite rules: an
// error code is black only at 00, a calibration code only at FF. Any other code is shown in
// 0x0000FF.
TEST(TelemetryText, CodeFields)
{
    struct Case {
        std::uint8_t code;
        const char* text;
        std::uint32_t error_colour;
        std::uint32_t calibration_colour;
    };
    // 0A checks the zero padding and the upper-case digits, 00 and FF the two codes at which the
    // colours part.
    const Case cases[] = {
        {0x00, " 00", 0x000000, 0x0000FF},
        {0x0A, " 0A", 0x0000FF, 0x0000FF},
        {0x7F, " 7F", 0x0000FF, 0x0000FF},
        {0xFF, " FF", 0x0000FF, 0x000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ErrorCodeText(c.code).text, c.text);
        EXPECT_EQ(ErrorCodeText(c.code).colour, c.error_colour);
        EXPECT_EQ(CalibrationCodeText(c.code).text, c.text);
        EXPECT_EQ(CalibrationCodeText(c.code).colour, c.calibration_colour);
    }
}

// The byte counts tenths: 105 reads 10.5, and 7 keeps its leading zero as 0.7. The two leading
// spaces are part of the text and do not shrink for longer numbers.
TEST(TelemetryText, FirmwareVersionInTenths)
{
    const std::pair<std::uint8_t, const char*> cases[] = {
        {12, "  1.2"}, {105, "  10.5"}, {7, "  0.7"}, {0, "  0.0"}, {255, "  25.5"}};
    for (const auto& [version, text] : cases)
        EXPECT_EQ(FirmwareVersionText(version), text);
}

using FieldList = std::vector<std::pair<int, std::string>>;

// Reduces the fields to control and text so that whole sections can be compared at once. The order
// is kept and therefore checked too; the flag for the 3D choice is dropped and needs its own
// check.
FieldList Pairs(const std::vector<TelemetryFieldText>& fields)
{
    FieldList pairs;
    for (const TelemetryFieldText& field : fields)
        pairs.emplace_back(field.control, field.text);
    return pairs;
}

// Attitude has two decimals and the gyr rates one. The rates are shown whatever the 3D choice is;
// the three angles are tied to it.
TEST(TelemetryText, CommonSectionAttitudeFollowsThe3dChoice)
{
    GimbalTelemetry telemetry;
    telemetry.roll_angle = -0.01;
    telemetry.pitch_angle = 12.34;
    telemetry.yaw_angle = 655.35;
    // Rounds to zero at one decimal but must keep its sign and read -0.0.
    telemetry.gyr_x = -0.001;
    telemetry.gyr_y = 2147483.647;
    telemetry.gyr_z = 1.26;
    const auto fields = FormatTelemetrySection(TelemetrySection::kCommon, telemetry);
    EXPECT_EQ(Pairs(fields), (FieldList{{IDC_ROLL_ANGLE_FIELD, "-0.01"},
                                        {IDC_PITCH_ANGLE_FIELD, "12.34"},
                                        {IDC_YAW_ANGLE_FIELD, "655.35"},
                                        {IDC_GYR_X_FIELD, "-0.0"},
                                        {IDC_GYR_Y_FIELD, "2147483.6"},
                                        {IDC_GYR_Z_FIELD, "1.3"}}));
    // Checks the flag in both directions: set on roll, pitch and yaw, clear on every other field
    // of the section.
    for (const TelemetryFieldText& field : fields)
        EXPECT_EQ(field.only_while_3d_checked, field.control == IDC_ROLL_ANGLE_FIELD ||
                                                   field.control == IDC_PITCH_ANGLE_FIELD ||
                                                   field.control == IDC_YAW_ANGLE_FIELD);
}

// Each group brings its own number of decimals: two for acc, angles and temperature, one for gyro,
// none for powers and the temperature output.
TEST(TelemetryText, StatusSection)
{
    // Round values such as 1.0 and 90.0 show that trailing zeros are written out, as 1.00 and
    // 90.00. The powers and the output include the ends of the signed 16-bit range.
    GimbalTelemetry telemetry;
    telemetry.acc_x = 1.0;
    telemetry.acc_y = -327.68;
    telemetry.acc_z = 0.5;
    telemetry.gyro_x = 3276.7;
    telemetry.gyro_y = -0.1;
    telemetry.gyro_z = 0.0;
    telemetry.angle_1 = 655.35;
    telemetry.angle_2 = 0.01;
    telemetry.angle_3 = 90.0;
    telemetry.power_1 = -5;
    telemetry.power_2 = 32767;
    telemetry.power_3 = 0;
    telemetry.temperature = 25.5;
    telemetry.temp_control_output = -32768;
    EXPECT_EQ(Pairs(FormatTelemetrySection(TelemetrySection::kStatus, telemetry)),
              (FieldList{{IDC_ACC_X_FIELD, "1.00"},
                         {IDC_ACC_Y_FIELD, "-327.68"},
                         {IDC_ACC_Z_FIELD, "0.50"},
                         {IDC_GYRO_X_FIELD, "3276.7"},
                         {IDC_GYRO_Y_FIELD, "-0.1"},
                         {IDC_GYRO_Z_FIELD, "0.0"},
                         {IDC_ANGLE_1_FIELD, "655.35"},
                         {IDC_ANGLE_2_FIELD, "0.01"},
                         {IDC_ANGLE_3_FIELD, "90.00"},
                         {IDC_POWER_1_FIELD, "-5"},
                         {IDC_POWER_2_FIELD, "32767"},
                         {IDC_POWER_3_FIELD, "0"},
                         {IDC_TEMPERATURE_FIELD, "25.50"},
                         {IDC_TEMPERATURE_OUTPUT_FIELD, "-32768"}}));
}

// Cells are shown as plain signed integers, in index order, one control each.
TEST(TelemetryText, CellSection)
{
    GimbalTelemetry telemetry;
    // Every cell gets a different number, 99 for cell 1 and 1399 for cell 14, so two swapped
    // controls would be noticed. The first and last are then replaced by the limits of the type.
    for (int cell = 0; cell < 16; ++cell)
        telemetry.cells[cell] = static_cast<std::int16_t>(cell * 100 - 1);
    telemetry.cells[0] = -32768;
    telemetry.cells[15] = 32767;
    EXPECT_EQ(Pairs(FormatTelemetrySection(TelemetrySection::kCells, telemetry)),
              (FieldList{{IDC_CELL_00_FIELD, "-32768"},
                         {IDC_CELL_01_FIELD, "99"},
                         {IDC_CELL_02_FIELD, "199"},
                         {IDC_CELL_03_FIELD, "299"},
                         {IDC_CELL_04_FIELD, "399"},
                         {IDC_CELL_05_FIELD, "499"},
                         {IDC_CELL_06_FIELD, "599"},
                         {IDC_CELL_07_FIELD, "699"},
                         {IDC_CELL_08_FIELD, "799"},
                         {IDC_CELL_09_FIELD, "899"},
                         {IDC_CELL_10_FIELD, "999"},
                         {IDC_CELL_11_FIELD, "1099"},
                         {IDC_CELL_12_FIELD, "1199"},
                         {IDC_CELL_13_FIELD, "1299"},
                         {IDC_CELL_14_FIELD, "1399"},
                         {IDC_CELL_15_FIELD, "32767"}}));
}

// Every scaled field reads as printf writes it with the field's format, rounding halves, signs of
// values that round to zero and the largest values included.
TEST(TelemetryText, ScaledFieldsReadAsPrintfWritesThem)
{
    // The number of decimals expected for each of the 20 scaled fields of the common and status
    // sections. The cells are integers and are left out.
    const std::map<int, const char*> formats = {
        {IDC_ROLL_ANGLE_FIELD, "%.2f"},  {IDC_PITCH_ANGLE_FIELD, "%.2f"},
        {IDC_YAW_ANGLE_FIELD, "%.2f"},   {IDC_GYR_X_FIELD, "%.1f"},
        {IDC_GYR_Y_FIELD, "%.1f"},       {IDC_GYR_Z_FIELD, "%.1f"},
        {IDC_ACC_X_FIELD, "%.2f"},       {IDC_ACC_Y_FIELD, "%.2f"},
        {IDC_ACC_Z_FIELD, "%.2f"},       {IDC_GYRO_X_FIELD, "%.1f"},
        {IDC_GYRO_Y_FIELD, "%.1f"},      {IDC_GYRO_Z_FIELD, "%.1f"},
        {IDC_ANGLE_1_FIELD, "%.2f"},     {IDC_ANGLE_2_FIELD, "%.2f"},
        {IDC_ANGLE_3_FIELD, "%.2f"},     {IDC_POWER_1_FIELD, "%.0f"},
        {IDC_POWER_2_FIELD, "%.0f"},     {IDC_POWER_3_FIELD, "%.0f"},
        {IDC_TEMPERATURE_FIELD, "%.2f"}, {IDC_TEMPERATURE_OUTPUT_FIELD, "%.0f"}};
    // Pointers to members let one loop put the same value into every scaled field; the list has to
    // name the same fields as the format table.
    double GimbalTelemetry::*const scaled[] = {&GimbalTelemetry::roll_angle,  &GimbalTelemetry::pitch_angle,
                                               &GimbalTelemetry::yaw_angle,   &GimbalTelemetry::gyr_x,
                                               &GimbalTelemetry::gyr_y,       &GimbalTelemetry::gyr_z,
                                               &GimbalTelemetry::acc_x,       &GimbalTelemetry::acc_y,
                                               &GimbalTelemetry::acc_z,       &GimbalTelemetry::gyro_x,
                                               &GimbalTelemetry::gyro_y,      &GimbalTelemetry::gyro_z,
                                               &GimbalTelemetry::angle_1,     &GimbalTelemetry::angle_2,
                                               &GimbalTelemetry::angle_3,     &GimbalTelemetry::power_1,
                                               &GimbalTelemetry::power_2,     &GimbalTelemetry::power_3,
                                               &GimbalTelemetry::temperature, &GimbalTelemetry::temp_control_output};
    // Hand-picked hard cases. 0.5, 1.5 and 2.5 are exact ties when no decimals are kept, and 0.25
    // is one at one decimal. 2.675 has no exact double and is stored slightly low, so it reads
    // 2.67. -1e-9 rounds to zero but keeps its minus sign.
    std::vector<double> values = {0.0,   -0.0, 0.5,   -0.5, 1.5,  2.5,   0.005,       -0.005,      0.015,
                                  2.675, 0.05, -0.05, 0.25, 1e-9, -1e-9, 21474836.47, -21474836.48};
    // Adds 20001 steps in three scales. Multiples of 0.01 reach 700 either way, past the 655.35 of
    // an angle, and the 0.05 added to the tenths puts values close to a tie at one decimal.
    for (int raw = -70000; raw <= 70000; raw += 7) {
        values.push_back(raw * 0.01);
        values.push_back(raw * 0.001);
        values.push_back(raw * 0.1 + 0.05);
    }
    std::size_t checked = 0;
    for (const double value : values) {
        // A new object for each value, with every scaled field then set to it, so that one value
        // is tried with all three formats.
        GimbalTelemetry telemetry;
        for (double GimbalTelemetry::*field : scaled)
            telemetry.*field = value;
        for (TelemetrySection section : {TelemetrySection::kCommon, TelemetrySection::kStatus}) {
            for (const TelemetryFieldText& field : FormatTelemetrySection(section, telemetry)) {
                char expected[64];
                // The lookup throws for a control without an entry, so a new field in either
                // section fails the test until its format is listed. The buffer is ample, the
                // longest text here being that of -21474836.48.
                std::snprintf(expected, sizeof expected, formats.at(field.control), value);
                // Stops at the first difference, since a wrong rounding rule would otherwise
                // report thousands.
                ASSERT_EQ(field.text, expected) << field.control << " of " << value;
                ++checked;
            }
        }
    }
    // The loop checks only the fields it is given, so one left out of its section would go
    // unnoticed without this count. With 60020 values and 20 formats it comes to 1200400.
    EXPECT_EQ(checked, values.size() * formats.size());
}

}  // namespace
