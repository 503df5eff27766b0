// SPDX-License-Identifier: GPL-3.0-or-later
#include "channel_conflict.h"

namespace sbus {

// Looks for another box with the same index and, on a clash, converts the row's read-back channel
// to an index: channel 5 gives 4.
std::optional<int> ChannelConflictCorrection(const std::array<int, kChannelRowCount>& boxIndices, std::size_t row,
                                             int newIndex, const ChannelMap& readBackMap)
{
    for (std::size_t other = 0; other < kChannelRowCount; ++other) {
        // The row itself is skipped, as its own entry may already hold newIndex.
        if (other != row && boxIndices[other] == newIndex)
            return readBackMap[static_cast<std::size_t>(kChannelRows[row].function)] - 1;
    }
    return std::nullopt;
}

}  // namespace sbus
