// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_crc16.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

using namespace checks;

namespace {

// Bit-at-a-time CRC-16/XMODEM written straight from the definition, as an independent reference.
std::uint16_t ReferenceCrc(const std::vector<std::uint8_t>& bytes)
{
    std::uint16_t crc = 0;
    for (std::uint8_t b : bytes) {
        crc ^= static_cast<std::uint16_t>(b << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021) : static_cast<std::uint16_t>(crc << 1);
    }
    return crc;
}

TEST(FrameCrc16, KnownVectors)
{
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::uint16_t crc;
    };
    const std::vector<Case> cases = {
        {{'1', '2', '3', '4', '5', '6', '7', '8', '9'}, 0x31C3},
        {{0x00}, 0x0000},
        {{0x01}, 0x1021},
        {{0xFF}, 0x1EF0},
        {{'A'}, 0x58E5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameCrc16(c.bytes.data(), static_cast<std::uint8_t>(c.bytes.size())), c.crc);
}

TEST(FrameCrc16, CountZeroGivesInitialValue)
{
    const std::uint8_t bytes[] = {0x12, 0x34};
    EXPECT_EQ(FrameCrc16(bytes, 0), 0x0000);
}

TEST(FrameCrc16, MatchesBitwiseReferenceOnEveryLength)
{
    std::vector<std::uint8_t> bytes;
    std::uint32_t seed = 12345;
    for (int length = 0; length <= 255; ++length) {
        EXPECT_EQ(FrameCrc16(bytes.data(), static_cast<std::uint8_t>(length)), ReferenceCrc(bytes)) << length;
        seed = seed * 1103515245u + 12345u;
        bytes.push_back(static_cast<std::uint8_t>(seed >> 16));
    }
}

TEST(FrameCrc16, FrameWithItsCrcHighByteFirstChecksToZero)
{
    std::array<std::uint8_t, 80> frame{};
    for (std::size_t i = 0; i < 78; ++i)
        frame[i] = static_cast<std::uint8_t>(i * 37 + 5);
    const std::uint16_t crc = FrameCrc16(frame.data(), 78);
    frame[78] = static_cast<std::uint8_t>(crc >> 8);
    frame[79] = static_cast<std::uint8_t>(crc & 0xFF);
    EXPECT_EQ(FrameCrc16(frame.data(), 80), 0);

    ASSERT_NE(frame[78], frame[79]);
    std::swap(frame[78], frame[79]);
    EXPECT_NE(FrameCrc16(frame.data(), 80), 0);
}

}  // namespace
