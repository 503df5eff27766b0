// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace checks {

// CRC-16/XMODEM (polynomial 0x1021, initial 0, not reflected, no final XOR), the frame
// check of both programs. A frame carries the CRC of its leading bytes high byte first in its
// last two bytes, so the CRC over a whole correct frame is 0.
// The count is a byte count of 0-255, as on the wire: frames are 47 or 80 bytes long.
std::uint16_t FrameCrc16(const std::uint8_t* bytes, std::uint8_t count);

} // namespace checks
