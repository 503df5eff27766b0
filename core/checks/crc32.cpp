// SPDX-License-Identifier: GPL-3.0-or-later
#include "crc32.h"

#include <array>

namespace checks {

namespace {

// Computes CRC-32 by table: the remainder for each byte value is worked out at compile time, and
// Crc32 folds in an input byte with one lookup instead of eight bit steps.
constexpr std::array<std::uint32_t, 256> MakeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t index = 0; index < 256; ++index) {
        std::uint32_t value = index;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1u) != 0 ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        table[index] = value;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t previous)
{
    // Undoes the previous result's final inversion, so a chained call resumes the raw register.
    std::uint32_t crc = ~previous;
    for (std::uint8_t byte : bytes)
        crc = kTable[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

}  // namespace checks
