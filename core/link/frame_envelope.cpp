// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_envelope.h"

#include "frame_crc16.h"

using namespace checks;

namespace gimbal {

void SealFrame(FrameBytes& frame)
{
    const std::uint16_t crc = FrameCrc16(frame.data(), static_cast<std::uint8_t>(kFrameCrcOffset));
    frame[kFrameCrcOffset] = static_cast<std::uint8_t>(crc >> 8);
    frame[kFrameCrcOffset + 1] = static_cast<std::uint8_t>(crc & 0xFF);
}

bool FrameCrcIsValid(const std::uint8_t* frame)
{
    return FrameCrc16(frame, static_cast<std::uint8_t>(kFrameSize)) == 0;
}

} // namespace gimbal
