// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sim {

// Physical values to the raw integers of the frames: value / scale, rounded, held inside the
// field's range.

inline std::uint16_t RawSigned16(double value, double scale)
{
    const double raw = std::clamp(std::round(value / scale), -32768.0, 32767.0);
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(raw));
}

inline std::uint16_t RawUnsigned16(double value, double scale)
{
    return static_cast<std::uint16_t>(std::clamp(std::round(value / scale), 0.0, 65535.0));
}

inline std::uint32_t RawSigned32(double value, double scale)
{
    const double raw = std::clamp(std::round(value / scale), -2147483648.0, 2147483647.0);
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(raw));
}

}  // namespace sim
