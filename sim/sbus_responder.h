// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gimbal_model.h"
#include "host_frame_scanner.h"
#include "motion_source.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>

namespace sim {

struct SbusSettings {
    // Receiver channels that keep one value, as when a stick is held; transmitters with
    // extended end points send up to +-120.
    std::map<int, std::int8_t> held_channels;
    // How long a store to flash takes: until then the answers carry no save outcome.
    SimTime save_time{0};
};

// Gimbal side of the S.Bus tool's 47-byte frames: echoes the tool's command with its data
// (channel map halves, live input values), takes in a new channel map, and stores to flash on
// the save request. The attitude is the motion's, advanced to the frame's time by the caller.
class SbusResponder {
public:
    SbusResponder(GimbalModel& model, const MotionSource& motion, const SbusSettings& settings)
        : model_(model)
        , motion_(motion)
        , settings_(settings)
    {}

    // `host_frame` is a whole frame whose CRC has checked.
    std::array<std::uint8_t, kSbusToolFrameSize> Answer(std::span<const std::uint8_t> host_frame, SimTime now);

private:
    void RunCommand(std::uint8_t command, std::span<const std::uint8_t> host_data, std::span<std::uint8_t> answer_data,
                    SimTime now);
    std::uint8_t SaveStatus(std::uint8_t save_request, SimTime now);
    std::int8_t ReceiverChannel(int channel, SimTime now) const;

    GimbalModel& model_;
    const MotionSource& motion_;
    SbusSettings settings_;
    // A written map takes effect as a whole at the end of the write cycle.
    std::optional<ChannelMap> staged_map_;
    bool save_seen_ = false;
    SimTime save_started_{0};
    bool save_succeeded_ = false;
};

}  // namespace sim
