// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gimbal_telemetry.h"
#include "gimbal_view.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gimbal {

// Text forms of the telemetry values, as the main window's fields show them.

struct ColouredText {
    std::string text;
    std::uint32_t colour = 0;
};

// " %02X": red unless the code is 0.
ColouredText ErrorCodeText(std::uint8_t error_code);
// " %02X": black when the code is 255, red otherwise.
ColouredText CalibrationCodeText(std::uint8_t calibration_code);
// "  %d.%d" of the version in tenths: 12 reads "  1.2".
std::string FirmwareVersionText(std::uint8_t firmware_version);

enum class TelemetrySection { kCommon = 0, kStatus = 1, kCells = 2 };

// Every field of the section with its text, in the section's table order.
std::vector<TelemetryFieldText> FormatTelemetrySection(TelemetrySection section, const GimbalTelemetry& telemetry);

}  // namespace gimbal
