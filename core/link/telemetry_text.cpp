// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry_text.h"

#include "control_ids.h"

#include <array>
#include <charconv>

namespace gimbal {

namespace {

// Turns telemetry values into the texts and control numbers the window displays.
// FormatTelemetrySection picks a table by section, and FormatRows reads each value through the
// row's member pointer and prints it with the row's decimals. Cells take their own loop because
// they are array elements printed as integers. The error, calibration and version texts are built
// from single bytes, and no state is kept between calls.
struct ScaledFieldRow {
    int control;
    double GimbalTelemetry::*field;
    int decimals;  // the field shows "%.<decimals>f"
    // Copied into the result, not tested here, so the row gets its text whatever the check state.
    bool only_while_3d_checked;
};

// kTelemetrySignals repeats these fields and decimals, as it does those of kStatusRows; a
// precision changed in one place must change in the other, or plots and fields disagree.
constexpr std::array<ScaledFieldRow, 6> kCommonRows{{
    {IDC_ROLL_ANGLE_FIELD, &GimbalTelemetry::roll_angle, 2, true},
    {IDC_PITCH_ANGLE_FIELD, &GimbalTelemetry::pitch_angle, 2, true},
    {IDC_YAW_ANGLE_FIELD, &GimbalTelemetry::yaw_angle, 2, true},
    {IDC_GYR_X_FIELD, &GimbalTelemetry::gyr_x, 1, false},
    {IDC_GYR_Y_FIELD, &GimbalTelemetry::gyr_y, 1, false},
    {IDC_GYR_Z_FIELD, &GimbalTelemetry::gyr_z, 1, false},
}};

// Raising the count without adding a row still compiles, but leaves a last row with control 0 and
// a null member pointer, which FormatRows would dereference.
constexpr std::array<ScaledFieldRow, 14> kStatusRows{{
    {IDC_ACC_X_FIELD, &GimbalTelemetry::acc_x, 2, false},
    {IDC_ACC_Y_FIELD, &GimbalTelemetry::acc_y, 2, false},
    {IDC_ACC_Z_FIELD, &GimbalTelemetry::acc_z, 2, false},
    {IDC_GYRO_X_FIELD, &GimbalTelemetry::gyro_x, 1, false},
    {IDC_GYRO_Y_FIELD, &GimbalTelemetry::gyro_y, 1, false},
    {IDC_GYRO_Z_FIELD, &GimbalTelemetry::gyro_z, 1, false},
    {IDC_ANGLE_1_FIELD, &GimbalTelemetry::angle_1, 2, false},
    {IDC_ANGLE_2_FIELD, &GimbalTelemetry::angle_2, 2, false},
    {IDC_ANGLE_3_FIELD, &GimbalTelemetry::angle_3, 2, false},
    {IDC_POWER_1_FIELD, &GimbalTelemetry::power_1, 0, false},
    {IDC_POWER_2_FIELD, &GimbalTelemetry::power_2, 0, false},
    {IDC_POWER_3_FIELD, &GimbalTelemetry::power_3, 0, false},
    {IDC_TEMPERATURE_FIELD, &GimbalTelemetry::temperature, 2, false},
    {IDC_TEMPERATURE_OUTPUT_FIELD, &GimbalTelemetry::temp_control_output, 0, false},
}};

// Control of cell 00 to cell 15.
constexpr std::array<int, 16> kCellControls{IDC_CELL_00_FIELD, IDC_CELL_01_FIELD, IDC_CELL_02_FIELD, IDC_CELL_03_FIELD,
                                            IDC_CELL_04_FIELD, IDC_CELL_05_FIELD, IDC_CELL_06_FIELD, IDC_CELL_07_FIELD,
                                            IDC_CELL_08_FIELD, IDC_CELL_09_FIELD, IDC_CELL_10_FIELD, IDC_CELL_11_FIELD,
                                            IDC_CELL_12_FIELD, IDC_CELL_13_FIELD, IDC_CELL_14_FIELD, IDC_CELL_15_FIELD};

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
    // std::to_chars writes no terminating zero, so the end pointer sets the length. A value too
    // long for the buffer, such as 1e60 in fixed form, gives an empty string, not a cut one.
    return error == std::errc() ? std::string(text, end) : std::string();
}

// " %02X"
std::string HexCode(std::uint8_t code)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    // The high four bits pick the first digit, the low four the second: 0x3A gives " 3A".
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
    // Code 0 is red here, unlike in ErrorCodeText, where it is the one black value.
    return {HexCode(calibration_code), calibration_code == 255 ? kColourBlack : kColourRed};
}

std::string FirmwareVersionText(std::uint8_t firmware_version)
{
    // The part before the point may take two digits: 7 reads "  0.7", 255 reads "  25.5".
    return "  " + Chars(firmware_version / 10) + "." + Chars(firmware_version % 10);
}

std::vector<TelemetryFieldText> FormatTelemetrySection(TelemetrySection section, const GimbalTelemetry& telemetry)
{
    switch (section) {
    case TelemetrySection::kCommon:
        return FormatRows(kCommonRows, telemetry);
    case TelemetrySection::kStatus:
        return FormatRows(kStatusRows, telemetry);
    case TelemetrySection::kCells: {
        std::vector<TelemetryFieldText> fields;
        fields.reserve(kCellControls.size());
        // One index picks both control and value, so telemetry.cells needs at least 16 elements.
        for (std::size_t cell = 0; cell < kCellControls.size(); ++cell)
            fields.push_back({kCellControls[cell], Chars(static_cast<int>(telemetry.cells[cell])), false});
        return fields;
    }
    }
    // Reached only with a value outside the three enumerators, since each case returns.
    return {};
}

}  // namespace gimbal
