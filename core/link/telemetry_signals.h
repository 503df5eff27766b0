// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gimbal_telemetry.h"
#include "telemetry_text.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gimbal {

// The scaled telemetry values that can be plotted and recorded, each as the main window's field
// shows it: the same record field and the same decimals, so that a plot or a recording never
// disagrees with the field beside it.

// Values plotted together: one unit, one scale (yaw turns through 360 degrees while roll and
// pitch stay within a few: it has a scale of its own).
enum class SignalGroup {
    kAttitude,
    kYaw,
    kCommonGyro,
    kAccelerometer,
    kStatusGyro,
    kAngles,
    kPowers,
    kTemperature,
    kTemperatureOutput,
};

struct TelemetrySignal {
    std::string_view name;  // CSV column and plot legend
    SignalGroup group;
    std::string_view unit;     // empty: the gimbal's own raw count
    TelemetrySection section;  // only a write of this section brings a new value
    double GimbalTelemetry::*field;
    int decimals;  // the field shows "%.<decimals>f"
};

// Units as the gimbal-side scale factors give them: hundredths of a degree for angles,
// thousandths (common section) and tenths (status page) of a degree per second for rates,
// hundredths of g, hundredths of a degree Celsius.
inline constexpr std::array<TelemetrySignal, 20> kTelemetrySignals{{
    {"roll", SignalGroup::kAttitude, "°", TelemetrySection::kCommon, &GimbalTelemetry::roll_angle, 2},
    {"pitch", SignalGroup::kAttitude, "°", TelemetrySection::kCommon, &GimbalTelemetry::pitch_angle, 2},
    {"yaw", SignalGroup::kYaw, "°", TelemetrySection::kCommon, &GimbalTelemetry::yaw_angle, 2},
    {"gyr_x", SignalGroup::kCommonGyro, "°/s", TelemetrySection::kCommon, &GimbalTelemetry::gyr_x, 1},
    {"gyr_y", SignalGroup::kCommonGyro, "°/s", TelemetrySection::kCommon, &GimbalTelemetry::gyr_y, 1},
    {"gyr_z", SignalGroup::kCommonGyro, "°/s", TelemetrySection::kCommon, &GimbalTelemetry::gyr_z, 1},
    {"acc_x", SignalGroup::kAccelerometer, "g", TelemetrySection::kStatus, &GimbalTelemetry::acc_x, 2},
    {"acc_y", SignalGroup::kAccelerometer, "g", TelemetrySection::kStatus, &GimbalTelemetry::acc_y, 2},
    {"acc_z", SignalGroup::kAccelerometer, "g", TelemetrySection::kStatus, &GimbalTelemetry::acc_z, 2},
    {"gyro_x", SignalGroup::kStatusGyro, "°/s", TelemetrySection::kStatus, &GimbalTelemetry::gyro_x, 1},
    {"gyro_y", SignalGroup::kStatusGyro, "°/s", TelemetrySection::kStatus, &GimbalTelemetry::gyro_y, 1},
    {"gyro_z", SignalGroup::kStatusGyro, "°/s", TelemetrySection::kStatus, &GimbalTelemetry::gyro_z, 1},
    {"angle_1", SignalGroup::kAngles, "°", TelemetrySection::kStatus, &GimbalTelemetry::angle_1, 2},
    {"angle_2", SignalGroup::kAngles, "°", TelemetrySection::kStatus, &GimbalTelemetry::angle_2, 2},
    {"angle_3", SignalGroup::kAngles, "°", TelemetrySection::kStatus, &GimbalTelemetry::angle_3, 2},
    {"power_1", SignalGroup::kPowers, "", TelemetrySection::kStatus, &GimbalTelemetry::power_1, 0},
    {"power_2", SignalGroup::kPowers, "", TelemetrySection::kStatus, &GimbalTelemetry::power_2, 0},
    {"power_3", SignalGroup::kPowers, "", TelemetrySection::kStatus, &GimbalTelemetry::power_3, 0},
    {"temperature", SignalGroup::kTemperature, "°C", TelemetrySection::kStatus, &GimbalTelemetry::temperature, 2},
    {"temp_control_output", SignalGroup::kTemperatureOutput, "", TelemetrySection::kStatus,
     &GimbalTelemetry::temp_control_output, 0},
}};

// Position of the named signal in kTelemetrySignals.
constexpr std::optional<std::size_t> FindTelemetrySignal(std::string_view name)
{
    for (std::size_t index = 0; index < kTelemetrySignals.size(); ++index)
        if (kTelemetrySignals[index].name == name)
            return index;
    return std::nullopt;
}

// Every name is found at its own row: no two signals share a name.
static_assert([] {
    for (std::size_t index = 0; index < kTelemetrySignals.size(); ++index)
        if (FindTelemetrySignal(kTelemetrySignals[index].name) != index)
            return false;
    return true;
}());

// "%.<decimals>f" of the value: a plotted or recorded value in the text its field shows.
std::string SignalValueText(const TelemetrySignal& signal, double value);

}  // namespace gimbal
