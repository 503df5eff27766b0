// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_envelope.h"

#include "frame_crc16.h"

using namespace checks;

namespace gimbal {

// Seals outgoing frames with their CRC and checks whole frames, always reading all kFrameSize
// bytes.
void SealFrame(FrameBytes& frame)
{
    SealFrameCrc(frame);
}

bool FrameCrcIsValid(const std::uint8_t* frame)
{
    return FrameCrcHolds(std::span(frame, kFrameSize));
}

}  // namespace gimbal
