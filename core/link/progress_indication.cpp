// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress_indication.h"

#include "gimbal_view.h"

namespace gimbal {

// The percentage counts only in state 1: (1, 40) gives magenta at 40, (2, 40) blue at 100, (0, 40)
// off at 0.
ProgressIndication ProgressFromState(std::uint8_t progress_state, std::uint8_t progress_percent)
{
    switch (progress_state) {
    case 1:
        return {kColourMagenta, progress_percent};
    case 2:
        return {kColourBlue, 100};
    case 3:
        return {kColourRed, 0};
    default:
        return {std::nullopt, 0};
    }
}

}  // namespace gimbal
