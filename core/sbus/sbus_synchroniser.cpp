// SPDX-License-Identifier: GPL-3.0-or-later
#include "sbus_synchroniser.h"

#include "frame_crc16.h"

using namespace checks;

namespace sbus {

// Feeds the stream through three phases one byte at a time, with all progress held in members, so
// a frame may be split across reads at any point.
bool SbusSynchroniser::Push(std::uint8_t byte)
{
    switch (phase_) {
    case Phase::Hunting:
        if (byte == kGimbalHeader0)
            phase_ = Phase::AfterFirstHeaderByte;
        return false;
    case Phase::AfterFirstHeaderByte:
        // A repeated first header byte keeps us ready for the second.
        if (byte == kGimbalHeader1)
            phase_ = Phase::Collecting;
        else if (byte != kGimbalHeader0)
            phase_ = Phase::Hunting;
        return false;
    case Phase::Collecting:
        // The header bytes are not stored on arrival, so position_ runs from 2 to 46.
        frame_[position_++] = byte;
        if (position_ < kSbusFrameSize)
            return false;
        // Filled in before the check because the checksum covers them too.
        frame_[0] = kGimbalHeader0;
        frame_[1] = kGimbalHeader1;
        phase_ = Phase::Hunting;
        position_ = 2;
        return FrameCrcHolds(frame_);
    }
    return false;
}

}  // namespace sbus
