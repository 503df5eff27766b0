#pragma once

#include "gimbal_model.h"
#include "host_frame_scanner.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// Gimbal side of the S.Bus tool's 47-byte frames: echoes the tool's command with its data
// (channel map halves, live input values), takes in a new channel map, and stores to flash on
// the save request.
class SbusResponder
{
public:
    explicit SbusResponder(GimbalModel& model) : model_(model) {}

    // `host_frame` is a whole frame whose CRC has checked.
    std::array<std::uint8_t, kSbusFrameSize> Answer(std::span<const std::uint8_t> host_frame, SimTime now);

private:
    void RunCommand(std::uint8_t command, std::span<const std::uint8_t> host_data,
                    std::span<std::uint8_t> answer_data, SimTime now);
    std::uint8_t SaveStatus(std::uint8_t save_request);

    GimbalModel& model_;
    // A written map takes effect as a whole at the end of the write cycle.
    std::optional<ChannelMap> staged_map_;
    bool save_seen_ = false;
    bool save_succeeded_ = false;
};
