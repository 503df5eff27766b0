// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_check.h"

#include "frame_crc16.h"

using namespace checks;

namespace sim {

// Puts a frame's CRC in place; the covered length is kept in eight bits, so a frame must have
// 2-257 bytes.
void SealFrame(std::span<std::uint8_t> frame)
{
    const auto covered = static_cast<std::uint8_t>(frame.size() - 2);
    const std::uint16_t crc = FrameCrc16(frame.data(), covered);
    frame[covered] = static_cast<std::uint8_t>(crc >> 8);
    frame[covered + 1] = static_cast<std::uint8_t>(crc & 0xFF);
}

} // namespace sim
