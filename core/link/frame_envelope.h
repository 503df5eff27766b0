// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace gimbal {

// The 80-byte frames of the link: two header bytes, payload in bytes 2-77, and the
// CRC-16/XMODEM of bytes 0-77 high byte first in bytes 78-79, so that the CRC over a whole
// correct frame is 0.

inline constexpr std::size_t kFrameSize = 80;
inline constexpr std::size_t kFrameCrcOffset = 78;  // high byte; the low byte follows

inline constexpr std::uint8_t kHostHeader0 = 0xA3;  // PC to gimbal
inline constexpr std::uint8_t kHostHeader1 = 0x5C;
inline constexpr std::uint8_t kGimbalHeader0 = 0x2B;  // gimbal to PC
inline constexpr std::uint8_t kGimbalHeader1 = 0xE6;

using FrameBytes = std::array<std::uint8_t, kFrameSize>;

// Stores the CRC of bytes 0-77 into bytes 78 (high) and 79 (low).
void SealFrame(FrameBytes& frame);

// True when the CRC over all 80 bytes is 0.
bool FrameCrcIsValid(const std::uint8_t* frame);

}  // namespace gimbal
