// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_envelope.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gimbal;

namespace {

// The first frame of a run without upload: command 2 (stop), mode 17 (download block 1).
FrameBytes FirstHostFrameWithoutCrc()
{
    FrameBytes frame{};
    frame[0] = 0xA3;
    frame[1] = 0x5C;
    frame[2] = 0x02;
    frame[24] = 0x11;
    return frame;
}

TEST(FrameEnvelope, SealStoresTheCrcHighByteFirst)
{
    FrameBytes frame = FirstHostFrameWithoutCrc();
    SealFrame(frame);
    EXPECT_EQ(frame[78], 0xF2);
    EXPECT_EQ(frame[79], 0x4B);
    EXPECT_TRUE(FrameCrcIsValid(frame.data()));
}

TEST(FrameEnvelope, SealedFrameOfAnyContentIsValidAndAnyDamagedByteIsNot)
{
    const std::vector<std::uint8_t> fills = {0x00, 0x2B, 0xE6, 0xFF, 0x5A};
    for (std::uint8_t fill : fills) {
        FrameBytes frame;
        frame.fill(fill);
        frame[0] = 0x2B;
        frame[1] = 0xE6;
        SealFrame(frame);
        ASSERT_TRUE(FrameCrcIsValid(frame.data())) << int(fill);
        for (std::size_t i = 0; i < kFrameSize; ++i) {
            FrameBytes damaged = frame;
            damaged[i] ^= 0x10;
            EXPECT_FALSE(FrameCrcIsValid(damaged.data())) << "fill " << int(fill) << " byte " << i;
        }
    }
}

// Each CRC byte is checked in full: a check of one byte, or of one byte of the remainder, lets
// one of these through (the last two leave the remainder at 0x00A1 and 0x2100).
TEST(FrameEnvelope, AnyDamageToEitherCrcByteIsRejected)
{
    FrameBytes frame = FirstHostFrameWithoutCrc();
    SealFrame(frame);
    std::vector<std::pair<std::uint8_t, std::uint8_t>> damages = {{0x00, 0x89}, {0x01, 0x10}};
    for (int bit = 0; bit < 8; ++bit) {
        damages.emplace_back(static_cast<std::uint8_t>(1u << bit), 0);
        damages.emplace_back(0, static_cast<std::uint8_t>(1u << bit));
    }
    for (const auto& [high, low] : damages) {
        FrameBytes damaged = frame;
        damaged[kFrameCrcOffset] ^= high;
        damaged[kFrameCrcOffset + 1] ^= low;
        EXPECT_FALSE(FrameCrcIsValid(damaged.data())) << std::hex << int(high) << " " << int(low);
    }
}

TEST(FrameEnvelope, SwappedCrcBytesAreRejected)
{
    FrameBytes frame = FirstHostFrameWithoutCrc();
    frame[78] = 0x4B;
    frame[79] = 0xF2;
    EXPECT_FALSE(FrameCrcIsValid(frame.data()));
}

}  // namespace
