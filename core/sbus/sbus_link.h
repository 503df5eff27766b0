// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sbus_protocol.h"
#include "sbus_synchroniser.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace sbus {

struct SbusFeedResult {
    unsigned validFrames = 0;    // frames with a correct checksum
    unsigned matchedFrames = 0;  // of those, frames whose echo matched the current command
};

// The tool's side of the 47-byte protocol: builds the frame for each tick, finds and applies
// the gimbal's frames, and walks the command cycles (read map, write map, live values), moving
// on only when the gimbal echoes the command being sent. No I/O and no clock: the window calls
// BuildSbusFrame once per tick and FeedSbusBytes for every chunk it reads.
class SbusLink {
public:
    // Ticks without a valid frame after which the window counts the link as lost.
    static constexpr std::uint8_t kSilenceLimit = 14;

    SbusLink();

    // Back to the start of the read cycle: maps, save request and message cleared, silence
    // counter at 20. Live values, attitude and the synchroniser are kept.
    void ResetLink();

    // The frame for this tick. Counts the tick towards the silence counter (which stops at 21).
    SbusFrame BuildSbusFrame();

    // Every byte goes through the synchroniser; each valid frame is applied in order.
    SbusFeedResult FeedSbusBytes(std::span<const std::uint8_t> bytes);

    // Applies one frame whose checksum is correct. True when its echo matched the command.
    bool HandleSbusFrame(const SbusFrame& frame);

    ToolCommand currentCommand() const { return current_command_; }
    void setCurrentCommand(ToolCommand command) { current_command_ = command; }

    const ChannelMap& outgoingMap() const { return outgoing_map_; }
    void setOutgoingChannel(GimbalFunction function, std::uint8_t channel);

    const ChannelMap& readBackMap() const { return read_back_map_; }
    std::uint8_t readBackChannel(GimbalFunction function) const;

    const LiveValues& liveValues() const { return live_values_; }
    std::int8_t liveValue(GimbalFunction function) const;

    const Attitude& attitude() const { return attitude_; }

    std::uint8_t saveRequest() const { return save_request_; }
    void requestSave() { save_request_ = kSaveRequested; }

    StatusMessage messageCode() const { return message_code_; }
    void clearMessageCode() { message_code_ = StatusMessage::ConnectionNormal; }

    std::uint8_t silenceTicks() const { return silence_ticks_; }

private:
    ToolCommand current_command_ = ToolCommand::ReadMapLow;
    ChannelMap outgoing_map_{};
    ChannelMap read_back_map_{};
    LiveValues live_values_{};
    Attitude attitude_;
    std::uint8_t save_request_ = 0;
    StatusMessage message_code_ = StatusMessage::ConnectionNormal;
    std::uint8_t silence_ticks_ = 20;
    SbusSynchroniser synchroniser_;
};

}  // namespace sbus
