// SPDX-License-Identifier: GPL-3.0-or-later
#include "sbus_synchroniser.h"

#include "frame_crc16.h"

using namespace checks;

namespace sbus {

bool SbusSynchroniser::Push(std::uint8_t byte)
{
    switch (m_phase) {
    case Phase::Hunting:
        if (byte == kGimbalHeader0)
            m_phase = Phase::AfterFirstHeaderByte;
        return false;
    case Phase::AfterFirstHeaderByte:
        // A repeated first header byte keeps us ready for the second.
        if (byte == kGimbalHeader1)
            m_phase = Phase::Collecting;
        else if (byte != kGimbalHeader0)
            m_phase = Phase::Hunting;
        return false;
    case Phase::Collecting:
        m_frame[m_position++] = byte;
        if (m_position < kSbusFrameSize)
            return false;
        m_frame[0] = kGimbalHeader0;
        m_frame[1] = kGimbalHeader1;
        m_phase = Phase::Hunting;
        m_position = 2;
        return FrameCrcHolds(m_frame);
    }
    return false;
}

} // namespace sbus
