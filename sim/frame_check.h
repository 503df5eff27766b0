// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace sim {

// Stores the CRC-16/XMODEM of all bytes but the last two into the last two, high byte first,
// as both frame formats carry it.
void SealFrame(std::span<std::uint8_t> frame);

} // namespace sim
