// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sbus_protocol.h"

#include <cstdint>

namespace sbus {

// Finds gimbal frames in the received byte stream: hunts for 0xBE 0xA0, then takes exactly the
// 45 bytes that follow, whatever they are, and checks the CRC. A damaged frame is lost whole;
// hunting starts again with the next byte.
class SbusSynchroniser {
public:
    // Takes one received byte. True when it completed a frame with a correct checksum, which
    // frame() then holds until the next byte.
    bool Push(std::uint8_t byte);

    const SbusFrame& frame() const { return frame_; }

private:
    enum class Phase { Hunting, AfterFirstHeaderByte, Collecting };

    Phase phase_ = Phase::Hunting;
    std::size_t position_ = 2;
    SbusFrame frame_{};
};

}  // namespace sbus
