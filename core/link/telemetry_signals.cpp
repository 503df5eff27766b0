// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry_signals.h"

#include <charconv>

namespace gimbal {

std::string SignalValueText(const TelemetrySignal& signal, double value)
{
    // Far more than a 32-bit count in thousandths with its sign needs.
    char text[48];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, signal.decimals);
    return error == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace gimbal
