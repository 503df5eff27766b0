// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_synchroniser.h"

#include <utility>

namespace gimbal {

FrameSynchroniser::FrameSynchroniser(BlockHandler handler) : handler_(std::move(handler))
{}

void FrameSynchroniser::Feed(const std::uint8_t* bytes, std::size_t count)
{
    // Parsing state lives in members, so the loop resumes exactly where the previous call stopped,
    // even between the two header bytes.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t b = bytes[i];
        switch (state_) {
        case State::SeekingFirst:
            buffer_[0] = b;
            state_ = b == kGimbalHeader0 ? State::SeekingSecond : State::SeekingFirst;
            if (state_ == State::SeekingFirst)
                Discard(1);
            break;
        case State::SeekingSecond:
            buffer_[1] = b;
            write_position_ = 2;
            // A repeated 0x2B is taken as a new first header byte (buffer_[0] already holds it).
            state_ = b == kGimbalHeader1   ? State::Collecting
                     : b == kGimbalHeader0 ? State::SeekingSecond
                                           : State::SeekingFirst;
            // Only a complete header ends a discarded run; a lone 0x2B does not. The bytes 00 2B
            // 00 2B E6 give three discarded bytes but one resynchronisation.
            if (state_ == State::Collecting)
                discarding_ = false;
            else
                Discard(state_ == State::SeekingSecond ? 1 : 2);
            break;
        case State::Collecting:
            buffer_[write_position_++] = b;
            if (write_position_ == kFrameSize) {
                // State and counter change before the callback, so a handler that reads the
                // statistics finds its own block counted. The write position needs no reset here,
                // as the second header byte sets it to 2.
                state_ = State::SeekingFirst;
                ++counters_.blocks;
                handler_(buffer_);
            }
            break;
        }
    }
}

void FrameSynchroniser::Discard(std::uint64_t bytes)
{
    if (!discarding_)
        ++counters_.resynchronisations;
    discarding_ = true;
    counters_.discarded_bytes += bytes;
}

}  // namespace gimbal
