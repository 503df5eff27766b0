// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace checks {

// CRC-32 as zlib, PNG and Ethernet compute it (polynomial 0x04C11DB7 reflected, initial value
// and final XOR 0xFFFFFFFF; check value 0xCBF43926 for the nine ASCII digits 1 to 9). It guards
// firmware images and the boot loader's packets. Pass the previous result to continue over data
// that arrives in pieces: Crc32(b, Crc32(a)) equals the CRC of a followed by b.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t previous = 0);

}  // namespace checks
