// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace checks {

// CRC-16/XMODEM (polynomial 0x1021, initial 0, not reflected, no final XOR), the frame
// check of both programs. A frame carries the CRC of its leading bytes high byte first in its
// last two bytes, so the CRC over a whole correct frame is 0.
// The count is a byte count of 0-255, as on the wire: frames are 47 or 80 bytes long.
std::uint16_t FrameCrc16(const std::uint8_t* bytes, std::uint8_t count);

// Stores the CRC of all bytes but the last two into the last two, high byte first, as both frame
// formats carry it. The frame is 3 to 255 bytes long.
void SealFrameCrc(std::span<std::uint8_t> frame);

// True when the frame carries the CRC of its leading bytes in its last two, as SealFrameCrc
// stores it.
bool FrameCrcHolds(std::span<const std::uint8_t> frame);

}  // namespace checks
