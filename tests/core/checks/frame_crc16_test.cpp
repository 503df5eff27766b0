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
        // The byte enters at the top, as the highest bit goes first. For the single byte 0x01 the
        // register is 0x0100, seven shifts make it 0x8000, and the eighth drops that bit and
        // leaves the polynomial, 0x1021.
        crc ^= static_cast<std::uint16_t>(b << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc =
                (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021) : static_cast<std::uint16_t>(crc << 1);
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
    // The bytes are not zero, so reading either of them would change the result.
    const std::uint8_t bytes[] = {0x12, 0x34};
    EXPECT_EQ(FrameCrc16(bytes, 0), 0x0000);
}

TEST(FrameCrc16, MatchesBitwiseReferenceOnEveryLength)
{
    std::vector<std::uint8_t> bytes;
    std::uint32_t seed = 12345;
    // At the top of each round the vector holds exactly length bytes, because one is appended at
    // the end. 255 is the largest count that fits the one-byte parameter.
    for (int length = 0; length <= 255; ++length) {
        EXPECT_EQ(FrameCrc16(bytes.data(), static_cast<std::uint8_t>(length)), ReferenceCrc(bytes)) << length;
        // Unsigned arithmetic wraps at 32 bits, and the fixed seed gives the same bytes in every
        // run. The byte comes from bits 16 to 23, since the low bits of such a generator repeat
        // after short periods.
        seed = seed * 1103515245u + 12345u;
        bytes.push_back(static_cast<std::uint8_t>(seed >> 16));
    }
}

TEST(FrameCrc16, SealStoresTheCrcHighByteFirstAndTheWholeFrameChecksToZero)
{
    for (std::size_t size : {std::size_t{47}, std::size_t{80}}) {
        std::vector<std::uint8_t> frame(size);
        for (std::size_t i = 0; i < size - 2; ++i)
            frame[i] = static_cast<std::uint8_t>(i * 37 + 5);
        const std::uint16_t crc = FrameCrc16(frame.data(), static_cast<std::uint8_t>(size - 2));
        SealFrameCrc(frame);
        EXPECT_EQ(frame[size - 2], crc >> 8) << size;
        EXPECT_EQ(frame[size - 1], crc & 0xFF) << size;
        // With a start value of zero, running the CRC on over its own two bytes, high byte first,
        // cancels the register to zero.
        EXPECT_EQ(FrameCrc16(frame.data(), static_cast<std::uint8_t>(size)), 0) << size;
        EXPECT_TRUE(FrameCrcHolds(frame)) << size;

        // If both bytes were equal, the swap would change nothing and the frame would still check.
        ASSERT_NE(frame[size - 2], frame[size - 1]);
        std::swap(frame[size - 2], frame[size - 1]);
        EXPECT_FALSE(FrameCrcHolds(frame)) << size;
    }
}

// Both CRC bytes count: any one bit wrong in either is a damaged frame, and so are the two
// damages below, which leave one byte of the remainder at zero (0x00A1 and 0x2100): a check of
// one byte of it would take them.
TEST(FrameCrc16, BothCrcBytesAreCheckedInFull)
{
    std::vector<std::uint8_t> frame(47, 0x5A);
    SealFrameCrc(frame);
    // The CRC starts at zero and is linear, so the remainder of a damaged frame depends on the
    // flipped bits alone. For the second pair, 0x01 leaves 0x1021; 0x10 then cancels the upper
    // byte, and the 0x21 moves up to give 0x2100.
    std::vector<std::pair<std::uint8_t, std::uint8_t>> damages = {{0x00, 0x89}, {0x01, 0x10}};
    for (int bit = 0; bit < 8; ++bit) {
        damages.emplace_back(static_cast<std::uint8_t>(1u << bit), 0);
        damages.emplace_back(0, static_cast<std::uint8_t>(1u << bit));
    }
    for (const auto& [high, low] : damages) {
        std::vector<std::uint8_t> damaged = frame;
        // Offsets 45 and 46 are the last two of the 47 bytes, where the CRC is stored.
        damaged[45] ^= high;
        damaged[46] ^= low;
        EXPECT_FALSE(FrameCrcHolds(damaged)) << std::hex << int(high) << " " << int(low);
    }
}

}  // namespace
