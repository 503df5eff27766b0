/*
 * Turns telemetry values into the strings the window shows, each tied to the number of its
 * control. FormatTelemetrySection picks the section; for the scaled fields FormatRows walks that
 * section's table, reads each value through a member pointer and prints it with the row's own
 * format, while the cells are printed as whole numbers. The two codes and the firmware version
 * have functions of their own. Nothing is kept between calls.
 */
#include "telemetry_text.h"

#include <array>
#include <cstdio>

namespace {

// The format must take exactly one double, since it reaches snprintf as a plain pointer. A new row
// also needs the count in its array's type raised.
struct ScaledFieldRow {
    int control;
    double GimbalTelemetry::*field;
    const char* format;
    bool only_while_3d_checked;
};

constexpr std::array<ScaledFieldRow, 6> kCommonRows{{
    {1021, &GimbalTelemetry::roll_angle, "%.2f", true},
    {1022, &GimbalTelemetry::pitch_angle, "%.2f", true},
    {1026, &GimbalTelemetry::yaw_angle, "%.2f", true},
    {1055, &GimbalTelemetry::gyr_x, "%.1f", false},
    {1056, &GimbalTelemetry::gyr_y, "%.1f", false},
    {1060, &GimbalTelemetry::gyr_z, "%.1f", false},
}};

constexpr std::array<ScaledFieldRow, 14> kStatusRows{{
    {1033, &GimbalTelemetry::acc_x, "%.2f", false},
    {1037, &GimbalTelemetry::acc_y, "%.2f", false},
    {1054, &GimbalTelemetry::acc_z, "%.2f", false},
    {1103, &GimbalTelemetry::gyro_x, "%.1f", false},
    {1104, &GimbalTelemetry::gyro_y, "%.1f", false},
    {1105, &GimbalTelemetry::gyro_z, "%.1f", false},
    {1064, &GimbalTelemetry::angle_1, "%.2f", false},
    {1065, &GimbalTelemetry::angle_2, "%.2f", false},
    {1066, &GimbalTelemetry::angle_3, "%.2f", false},
    {1071, &GimbalTelemetry::power_1, "%.0f", false},
    {1072, &GimbalTelemetry::power_2, "%.0f", false},
    {1075, &GimbalTelemetry::power_3, "%.0f", false},
    {1149, &GimbalTelemetry::temperature, "%.2f", false},
    {1150, &GimbalTelemetry::temp_control_output, "%.0f", false},
}};

// Control of cell 00 to cell 15.
constexpr std::array<int, 16> kCellControls{1030, 1031, 1032, 1058, 1059, 1067, 1068, 1069,
                                            1073, 1082, 1088, 1089, 1074, 1133, 1134, 1135};

// Longest text here: "%.2f" of a scaled 32-bit or 16-bit value, far below this.
constexpr std::size_t kTextCapacity = 48;

template <typename... Values>
std::string Printf(const char* format, Values... values)
{
    char text[kTextCapacity];
    const int length = std::snprintf(text, sizeof text, format, values...);
    // snprintf returns the length the full text needs, so a text must fit kTextCapacity with its
    // ending zero, 47 characters at most. A negative length, an error, gives an empty string.
    return std::string(text, length < 0 ? 0 : static_cast<std::size_t>(length));
}

std::string HexCode(std::uint8_t code)
{
    // Two digits at least: 5 gives " 05" and 255 gives " FF".
    return Printf(" %02X", static_cast<unsigned>(code));
}

template <std::size_t Count>
std::vector<TelemetryFieldText> FormatRows(const std::array<ScaledFieldRow, Count>& rows,
                                           const GimbalTelemetry& telemetry)
{
    std::vector<TelemetryFieldText> fields;
    fields.reserve(rows.size());
    for (const ScaledFieldRow& row : rows)
        fields.push_back({row.control, Printf(row.format, telemetry.*row.field), row.only_while_3d_checked});
    return fields;
}

}  // namespace

ColouredText ErrorCodeText(std::uint8_t error_code)
{
    return {HexCode(error_code), error_code == 0 ? kColourBlack : kColourRed};
}

ColouredText CalibrationCodeText(std::uint8_t calibration_code)
{
    // Here 255 is the black value, not 0 as for the error code; a calibration code of 0 is red.
    return {HexCode(calibration_code), calibration_code == 255 ? kColourBlack : kColourRed};
}

std::string FirmwareVersionText(std::uint8_t firmware_version)
{
    // 12 gives "  1.2", 7 gives "  0.7" and 255 gives "  25.5".
    return Printf("  %d.%d", firmware_version / 10, firmware_version % 10);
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
            fields.push_back({kCellControls[cell], Printf("%d", static_cast<int>(telemetry.cells[cell])), false});
        return fields;
    }
    }
    // Reached only by a value outside the three cases, which yields no fields.
    return {};
}
