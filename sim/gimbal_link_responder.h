#pragma once

#include "gimbal_model.h"
#include "host_frame_scanner.h"

#include <array>
#include <cstdint>
#include <span>

// Gimbal side of the configuration program's 80-byte frames: takes in the parameter blocks of
// modes 1 and 2, runs the command, and answers with the common part, the echo of the mode and
// the page the mode asks for (parameter block 1 or 2 for 17 and 18, the status page for 33,
// the cell page for 34, nothing for any other mode).
class GimbalLinkResponder
{
public:
    explicit GimbalLinkResponder(GimbalModel& model) : model_(model) {}

    // `host_frame` is a whole frame whose CRC has checked.
    std::array<std::uint8_t, kGimbalLinkFrameSize> Answer(std::span<const std::uint8_t> host_frame, SimTime now);

private:
    void WriteStatusPage(std::span<std::uint8_t> answer, SimTime now) const;

    GimbalModel& model_;
};
