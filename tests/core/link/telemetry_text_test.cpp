// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <utility>

using namespace gimbal;

namespace {

TEST(TelemetryText, CodeFields)
{
    struct Case {
        std::uint8_t code;
        const char* text;
        std::uint32_t error_colour;
        std::uint32_t calibration_colour;
    };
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

TEST(TelemetryText, FirmwareVersionInTenths)
{
    const std::pair<std::uint8_t, const char*> cases[] = {
        {12, "  1.2"}, {105, "  10.5"}, {7, "  0.7"}, {0, "  0.0"}, {255, "  25.5"}};
    for (const auto& [version, text] : cases)
        EXPECT_EQ(FirmwareVersionText(version), text);
}

using FieldList = std::vector<std::pair<int, std::string>>;

FieldList Pairs(const std::vector<TelemetryFieldText>& fields)
{
    FieldList pairs;
    for (const TelemetryFieldText& field : fields)
        pairs.emplace_back(field.control, field.text);
    return pairs;
}

TEST(TelemetryText, CommonSectionAttitudeFollowsThe3dChoice)
{
    GimbalTelemetry telemetry;
    telemetry.roll_angle = -0.01;
    telemetry.pitch_angle = 12.34;
    telemetry.yaw_angle = 655.35;
    telemetry.gyr_x = -0.001;
    telemetry.gyr_y = 2147483.647;
    telemetry.gyr_z = 1.26;
    const auto fields = FormatTelemetrySection(TelemetrySection::kCommon, telemetry);
    EXPECT_EQ(Pairs(fields), (FieldList{{1021, "-0.01"},
                                        {1022, "12.34"},
                                        {1026, "655.35"},
                                        {1055, "-0.0"},
                                        {1056, "2147483.6"},
                                        {1060, "1.3"}}));
    for (const TelemetryFieldText& field : fields)
        EXPECT_EQ(field.only_while_3d_checked, field.control == 1021 || field.control == 1022 || field.control == 1026);
}

TEST(TelemetryText, StatusSection)
{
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
              (FieldList{{1033, "1.00"},
                         {1037, "-327.68"},
                         {1054, "0.50"},
                         {1103, "3276.7"},
                         {1104, "-0.1"},
                         {1105, "0.0"},
                         {1064, "655.35"},
                         {1065, "0.01"},
                         {1066, "90.00"},
                         {1071, "-5"},
                         {1072, "32767"},
                         {1075, "0"},
                         {1149, "25.50"},
                         {1150, "-32768"}}));
}

TEST(TelemetryText, CellSection)
{
    GimbalTelemetry telemetry;
    for (int cell = 0; cell < 16; ++cell)
        telemetry.cells[cell] = static_cast<std::int16_t>(cell * 100 - 1);
    telemetry.cells[0] = -32768;
    telemetry.cells[15] = 32767;
    EXPECT_EQ(Pairs(FormatTelemetrySection(TelemetrySection::kCells, telemetry)),
              (FieldList{{1030, "-32768"},
                         {1031, "99"},
                         {1032, "199"},
                         {1058, "299"},
                         {1059, "399"},
                         {1067, "499"},
                         {1068, "599"},
                         {1069, "699"},
                         {1073, "799"},
                         {1082, "899"},
                         {1088, "999"},
                         {1089, "1099"},
                         {1074, "1199"},
                         {1133, "1299"},
                         {1134, "1399"},
                         {1135, "32767"}}));
}

// Every scaled field reads as printf writes it with the field's format, rounding halves, signs of
// values that round to zero and the largest values included.
TEST(TelemetryText, ScaledFieldsReadAsPrintfWritesThem)
{
    const std::map<int, const char*> formats = {
        {1021, "%.2f"}, {1022, "%.2f"}, {1026, "%.2f"}, {1055, "%.1f"}, {1056, "%.1f"},
        {1060, "%.1f"}, {1033, "%.2f"}, {1037, "%.2f"}, {1054, "%.2f"}, {1103, "%.1f"},
        {1104, "%.1f"}, {1105, "%.1f"}, {1064, "%.2f"}, {1065, "%.2f"}, {1066, "%.2f"},
        {1071, "%.0f"}, {1072, "%.0f"}, {1075, "%.0f"}, {1149, "%.2f"}, {1150, "%.0f"}};
    double GimbalTelemetry::*const scaled[] = {
        &GimbalTelemetry::roll_angle, &GimbalTelemetry::pitch_angle, &GimbalTelemetry::yaw_angle,
        &GimbalTelemetry::gyr_x,      &GimbalTelemetry::gyr_y,       &GimbalTelemetry::gyr_z,
        &GimbalTelemetry::acc_x,      &GimbalTelemetry::acc_y,       &GimbalTelemetry::acc_z,
        &GimbalTelemetry::gyro_x,     &GimbalTelemetry::gyro_y,      &GimbalTelemetry::gyro_z,
        &GimbalTelemetry::angle_1,    &GimbalTelemetry::angle_2,     &GimbalTelemetry::angle_3,
        &GimbalTelemetry::power_1,    &GimbalTelemetry::power_2,     &GimbalTelemetry::power_3,
        &GimbalTelemetry::temperature, &GimbalTelemetry::temp_control_output};
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.5, 2.5, 0.005, -0.005, 0.015, 2.675,
                                  0.05, -0.05, 0.25, 1e-9, -1e-9, 21474836.47, -21474836.48};
    for (int raw = -70000; raw <= 70000; raw += 7) {
        values.push_back(raw * 0.01);
        values.push_back(raw * 0.001);
        values.push_back(raw * 0.1 + 0.05);
    }
    std::size_t checked = 0;
    for (const double value : values) {
        GimbalTelemetry telemetry;
        for (double GimbalTelemetry::*field : scaled)
            telemetry.*field = value;
        for (TelemetrySection section : {TelemetrySection::kCommon, TelemetrySection::kStatus}) {
            for (const TelemetryFieldText& field : FormatTelemetrySection(section, telemetry)) {
                char expected[64];
                std::snprintf(expected, sizeof expected, formats.at(field.control), value);
                ASSERT_EQ(field.text, expected) << field.control << " of " << value;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, values.size() * formats.size());
}

}  // namespace
