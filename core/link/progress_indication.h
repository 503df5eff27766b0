// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace gimbal {

// Lamp colour and progress bar position that a status page's progress bytes ask for.
struct ProgressIndication {
    std::optional<std::uint32_t> lamp_colour;  // 0xBBGGRR; no value: button-face colour (off)
    std::int32_t bar_position = 0;
};

ProgressIndication ProgressFromState(std::uint8_t progress_state, std::uint8_t progress_percent);

}  // namespace gimbal
