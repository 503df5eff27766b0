// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channel_rows.h"
#include "sbus_protocol.h"

#include <array>
#include <cstddef>
#include <optional>

namespace sbus {

// No two functions may share a channel. boxIndices holds the current index of every row's box;
// row has just changed to newIndex. When another box already shows newIndex, the result is the
// index the changed box goes back to: the channel the gimbal last reported for its function
// (-1, no selection, before anything was read back). Otherwise the choice stands.
std::optional<int> ChannelConflictCorrection(const std::array<int, kChannelRowCount>& boxIndices, std::size_t row,
                                             int newIndex, const ChannelMap& readBackMap);

}  // namespace sbus
