// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_crc16.h"

namespace checks {

namespace {

// Multiples of the polynomial for each 4-bit value: the CRC is taken a nibble at a time.
constexpr std::uint16_t kNibbleTable[16] = {
    0x0000, 0x1021, 0x2042, 0x3063, 0x4084, 0x50A5, 0x60C6, 0x70E7,
    0x8108, 0x9129, 0xA14A, 0xB16B, 0xC18C, 0xD1AD, 0xE1CE, 0xF1EF,
};

}  // namespace

std::uint16_t FrameCrc16(const std::uint8_t* bytes, std::uint8_t count)
{
    std::uint16_t crc = 0x0000;
    for (unsigned i = 0; i < count; ++i) {
        const std::uint8_t b = bytes[i];
        // CRC nibble and data nibble are both 4 bits wide, so the index stays within 0 to 15. The
        // high half goes in first: a lone byte 0x01 gives t = 0, then a CRC of 0x1021.
        const std::uint16_t t = static_cast<std::uint16_t>((crc << 4) ^ kNibbleTable[(crc >> 12) ^ (b >> 4)]);
        crc = static_cast<std::uint16_t>((t << 4) ^ kNibbleTable[(t >> 12) ^ (b & 0x0F)]);
    }
    return crc;
}

void SealFrameCrc(std::span<std::uint8_t> frame)
{
    // An 80-byte frame has 78 covered bytes, which puts the CRC into bytes 78 and 79.
    const auto covered = static_cast<std::uint8_t>(frame.size() - 2);
    const std::uint16_t crc = FrameCrc16(frame.data(), covered);
    frame[covered] = static_cast<std::uint8_t>(crc >> 8);
    frame[covered + 1] = static_cast<std::uint8_t>(crc & 0xFF);
}

bool FrameCrcHolds(std::span<const std::uint8_t> frame)
{
    // An empty frame also gives 0, so the caller tests the length first, as IsEnterBootLoaderFrame
    // does.
    return FrameCrc16(frame.data(), static_cast<std::uint8_t>(frame.size())) == 0;
}

}  // namespace checks
