// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frame_envelope.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace gimbal {

// Cuts gimbal frames out of the received byte stream. Every 80-byte block that begins with the
// gimbal header 0x2B 0xE6 goes to the handler; the CRC is checked later by whoever decodes it.
// After a block the search for the next header starts with the byte that follows it. Blocks
// may be split across any number of Feed calls and one call may hold several blocks.
//
// One instance lives for the whole run and is fed by one thread at a time. It is never reset:
// an unfinished block is completed by the next bytes fed, whichever connection they come from.
class FrameSynchroniser {
public:
    // Called once per block, synchronously from Feed; the bytes are valid only during the call.
    using BlockHandler = std::function<void(const FrameBytes& block)>;

    explicit FrameSynchroniser(BlockHandler handler);

    void Feed(const std::uint8_t* bytes, std::size_t count);

    // Link health, in the manner of a MAVLink parser's counters: blocks delivered, bytes thrown
    // away while hunting for a header, and how many times the hunt began after a lost header
    // (a run of thrown-away bytes counts once).
    struct Counters {
        std::uint64_t blocks = 0;
        std::uint64_t discarded_bytes = 0;
        std::uint64_t resynchronisations = 0;
    };
    const Counters& Statistics() const { return counters_; }

private:
    void Discard(std::uint64_t bytes);

    enum class State {
        SeekingFirst = 0,   // looking for 0x2B
        SeekingSecond = 1,  // 0x2B seen, expecting 0xE6
        Collecting = 2,     // header matched, filling the block
    };

    BlockHandler handler_;
    State state_ = State::SeekingFirst;
    std::size_t write_position_ = 0;
    FrameBytes buffer_{};
    Counters counters_;
    bool discarding_ = false;  // the last byte was thrown away
};

}  // namespace gimbal
