// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace checks {

// Little-endian fields of the firmware image header and the boot loader's packets.

inline std::uint16_t ReadLittle16(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    // Both offset and offset + 1 have to lie inside the span. The bytes 0x34 0x12 read as 0x1234.
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline std::uint32_t ReadLittle32(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    // Each byte is widened to unsigned 32 bits before its shift, which keeps the last one, shifted
    // by 24, clear of an int's sign bit.
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

inline void WriteLittle16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value)
{
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void WriteLittle32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value)
{
    // Byte i takes bits 8i to 8i + 7, so 0x12345678 is stored as 78 56 34 12.
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}

}  // namespace checks
