// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace firmware {

// The request that makes the running gimbal restart into its boot loader: an ordinary 80-byte host
// frame (header 0xA3 0x5C, CRC-16/XMODEM in bytes 78-79) with command code 14, which no button
// sends, and the text "BOOTLOAD" in bytes 3-10, which ordinary frames keep at 0. A stray code 14
// alone therefore never restarts the gimbal. Mode byte 24 is 0, which asks for no page.

inline constexpr std::uint8_t kEnterBootLoaderCommand = 14;

std::array<std::uint8_t, 80> MakeEnterBootLoaderFrame();

// True for a whole 80-byte host frame that carries the request; the CRC is checked here too.
bool IsEnterBootLoaderFrame(std::span<const std::uint8_t> frame);

}  // namespace firmware
