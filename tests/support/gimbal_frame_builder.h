// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frame_crc16.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

using GimbalFrameBytes = std::array<std::uint8_t, 80>;
using ByteAt = std::pair<int, int>;

// A gimbal frame: header 0x2B 0xE6, the given bytes, every other byte 0, CRC of bytes 0-77 high
// byte first.
inline GimbalFrameBytes GimbalFrame(std::initializer_list<ByteAt> bytes)
{
    GimbalFrameBytes frame{};
    frame[0] = 0x2B;
    frame[1] = 0xE6;
    for (const auto& [offset, value] : bytes)
        frame[offset] = static_cast<std::uint8_t>(value);
    checks::SealFrameCrc(frame);
    return frame;
}
