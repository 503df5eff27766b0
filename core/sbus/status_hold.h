// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sbus_link.h"
#include "sbus_protocol.h"

#include <cstdint>

namespace sbus {

// How long the status field keeps an outcome ("Param saved successfully", "param upload
// complete" and every message other than "Connection is normal..." and the save hint): at least
// this many green ticks (2 s at 50 ms) before "Connection is normal..." returns, unless another
// message replaces it. The save hint stays until replaced.
inline constexpr std::uint8_t kOutcomeHoldTicks = 40;

// What the status field showed and for how many green ticks.
struct StatusHold {
    StatusMessage shown = StatusMessage::ConnectionNormal;
    std::uint8_t ticks = 0;
};

// The message a green tick shows, given the one the link's code selects: a held outcome in place of
// "Connection is normal..." while its time lasts. When its time is over, the link's code is cleared
// so that "Connection is normal..." follows.
StatusMessage HoldStatus(SbusLink& link, StatusHold& hold, StatusMessage selected);

}  // namespace sbus
