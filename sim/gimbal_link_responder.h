// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gimbal_model.h"
#include "host_frame_scanner.h"
#include "motion_source.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace sim {

// Gimbal side of the configuration program's 80-byte frames: takes in the parameter blocks of
// modes 1 and 2, runs the command, and answers with the common part, the echo of the mode and
// the page the mode asks for (parameter block 1 or 2 for 17 and 18, the status page for 33,
// the cell page for 34, nothing for any other mode). The live values are the motion's, advanced
// to the frame's time by the caller.
class GimbalLinkResponder {
public:
    // `corrupted_parameter`: a parameter (index into ParameterSlots()) whose byte is stored with
    // its lowest bit flipped whenever its block is uploaded, as a failing flash cell would keep it.
    GimbalLinkResponder(GimbalModel& model, const MotionSource& motion,
                        std::optional<std::size_t> corrupted_parameter = std::nullopt)
        : model_(model)
        , motion_(motion)
        , corrupted_parameter_(corrupted_parameter)
    {}

    // `host_frame` is a whole frame whose CRC has checked.
    std::array<std::uint8_t, kGimbalLinkFrameSize> Answer(std::span<const std::uint8_t> host_frame, SimTime now);

private:
    void WriteStatusPage(std::span<std::uint8_t> answer, SimTime now) const;
    void StoreBlock(int block, std::span<const std::uint8_t> host_frame);

    GimbalModel& model_;
    const MotionSource& motion_;
    std::optional<std::size_t> corrupted_parameter_;
};

}  // namespace sim
