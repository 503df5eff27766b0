// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry_text.h"

#include <array>
#include <charconv>

namespace gimbal {

namespace {

struct ScaledFieldRow {
    int control;
    double GimbalTelemetry::*field;
    int decimals;  // the field shows "%.<decimals>f"
    bool only_while_3d_checked;
};

constexpr std::array<ScaledFieldRow, 6> kCommonRows{{
    {1021, &GimbalTelemetry::roll_angle, 2, true},
    {1022, &GimbalTelemetry::pitch_angle, 2, true},
    {1026, &GimbalTelemetry::yaw_angle, 2, true},
    {1055, &GimbalTelemetry::gyr_x, 1, false},
    {1056, &GimbalTelemetry::gyr_y, 1, false},
    {1060, &GimbalTelemetry::gyr_z, 1, false},
}};

constexpr std::array<ScaledFieldRow, 14> kStatusRows{{
    {1033, &GimbalTelemetry::acc_x, 2, false},
    {1037, &GimbalTelemetry::acc_y, 2, false},
    {1054, &GimbalTelemetry::acc_z, 2, false},
    {1103, &GimbalTelemetry::gyro_x, 1, false},
    {1104, &GimbalTelemetry::gyro_y, 1, false},
    {1105, &GimbalTelemetry::gyro_z, 1, false},
    {1064, &GimbalTelemetry::angle_1, 2, false},
    {1065, &GimbalTelemetry::angle_2, 2, false},
    {1066, &GimbalTelemetry::angle_3, 2, false},
    {1071, &GimbalTelemetry::power_1, 0, false},
    {1072, &GimbalTelemetry::power_2, 0, false},
    {1075, &GimbalTelemetry::power_3, 0, false},
    {1149, &GimbalTelemetry::temperature, 2, false},
    {1150, &GimbalTelemetry::temp_control_output, 0, false},
}};

// Control of cell 00 to cell 15.
constexpr std::array<int, 16> kCellControls{1030, 1031, 1032, 1058, 1059, 1067, 1068, 1069,
                                            1073, 1082, 1088, 1089, 1074, 1133, 1134, 1135};

// Longest text here: a scaled 32-bit or 16-bit value with two decimals, far below this.
constexpr std::size_t kTextCapacity = 48;

// The text std::to_chars writes, which is defined as printf's in the C locale: with
// std::chars_format::fixed and a precision, "%.<precision>f". No format is parsed for each of
// the twenty values of every frame.
template <typename Value, typename... Format>
std::string Chars(Value value, Format... format)
{
    char text[kTextCapacity];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, format...);
    return error == std::errc() ? std::string(text, end) : std::string();
}

// " %02X"
std::string HexCode(std::uint8_t code)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    return {' ', kDigits[code >> 4], kDigits[code & 0x0F]};
}

template <std::size_t Count>
std::vector<TelemetryFieldText> FormatRows(const std::array<ScaledFieldRow, Count>& rows,
                                           const GimbalTelemetry& telemetry)
{
    std::vector<TelemetryFieldText> fields;
    fields.reserve(rows.size());
    for (const ScaledFieldRow& row : rows)
        fields.push_back({row.control, Chars(telemetry.*row.field, std::chars_format::fixed, row.decimals),
                          row.only_while_3d_checked});
    return fields;
}

}  // namespace

ColouredText ErrorCodeText(std::uint8_t error_code)
{
    return {HexCode(error_code), error_code == 0 ? kColourBlack : kColourRed};
}

ColouredText CalibrationCodeText(std::uint8_t calibration_code)
{
    return {HexCode(calibration_code), calibration_code == 255 ? kColourBlack : kColourRed};
}

std::string FirmwareVersionText(std::uint8_t firmware_version)
{
    return "  " + Chars(firmware_version / 10) + "." + Chars(firmware_version % 10);
}

std::vector<TelemetryFieldText> FormatTelemetrySection(TelemetrySection section,
                                                       const GimbalTelemetry& telemetry)
{
    switch (section) {
    case TelemetrySection::kCommon:
        return FormatRows(kCommonRows, telemetry);
    case TelemetrySection::kStatus:
        return FormatRows(kStatusRows, telemetry);
    case TelemetrySection::kCells: {
        std::vector<TelemetryFieldText> fields;
        fields.reserve(kCellControls.size());
        for (std::size_t cell = 0; cell < kCellControls.size(); ++cell)
            fields.push_back({kCellControls[cell], Chars(static_cast<int>(telemetry.cells[cell])), false});
        return fields;
    }
    }
    return {};
}

} // namespace gimbal
