// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sbus_protocol.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace sbus {

// The seven rows of the channel table: the gimbal function each row assigns, its factory
// channel, and the object names of its widgets.
struct ChannelRow {
    GimbalFunction function;
    std::uint8_t defaultChannel;
    const char* layoutName;
    const char* labelName;
    const char* boxName;
    const char* sliderName;
    const char* valueName;
    const char* legendName;       // nullptr: the row has no legend above its slider
    const char* commandLineName;  // how gimbalctl names the function
};

inline constexpr std::size_t kChannelRowCount = 7;

// Channels offered by every box, "1" to this; item index i stands for channel i + 1.
inline constexpr int kChannelCount = 18;

// In display order; the first kGimbalRowCount rows sit under the gimbal header, the rest under
// the camera header.
extern const std::array<ChannelRow, kChannelRowCount> kChannelRows;
inline constexpr std::size_t kGimbalRowCount = 4;

// Row indices in the order the boxes are loaded from the gimbal's read-back map.
extern const std::array<std::size_t, kChannelRowCount> kBoxLoadOrder;

}  // namespace sbus
