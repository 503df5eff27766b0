// SPDX-License-Identifier: GPL-3.0-or-later
#include "boot_messages.h"

#include <gtest/gtest.h>

#include <vector>

using namespace firmware;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each message is compared byte for byte with a hand-written layout before it is decoded again. A
// round trip alone would not notice an encoder and a decoder that share the same wrong order.
TEST(BootMessages, EncodeTheDocumentedLayoutsAndReadThemBack)
{
    // Every field wider than a byte has a value whose bytes differ, so a swapped order shows:
    // 0x0102 must come out as 02 01, and 256 as 00 01.
    const HelloReply hello{BootStatus::Ok, 1, 0x0102, 256, 0x00100000, 13};
    const Bytes hello_bytes = EncodeHelloReply(hello);
    EXPECT_EQ(hello_bytes, (Bytes{0, 1, 0x02, 0x01, 0x00, 0x01, 0x00, 0x00, 0x10, 0x00, 13}));
    const auto hello_back = DecodeHelloReply(hello_bytes);
    ASSERT_TRUE(hello_back.has_value());
    EXPECT_EQ(hello_back->device_type, 0x0102);
    EXPECT_EQ(hello_back->capacity, 0x00100000u);
    EXPECT_EQ(hello_back->firmware_version, 13);

    const Bytes erase_bytes = EncodeEraseRequest({7, 21, 0x00010203, 0xAABBCCDD});
    EXPECT_EQ(erase_bytes, (Bytes{7, 0, 21, 0, 0x03, 0x02, 0x01, 0x00, 0xDD, 0xCC, 0xBB, 0xAA}));
    const auto erase = DecodeEraseRequest(erase_bytes);
    ASSERT_TRUE(erase.has_value());
    EXPECT_EQ(erase->image_crc, 0xAABBCCDDu);
    EXPECT_EQ(erase->image_length, 0x00010203u);

    const Bytes data(kBootBlockSize, 0x66);
    const Bytes block_bytes = EncodeBlockRequest(0x0304, data);
    // The block number comes first, low byte first: 0x0304 is sent as 04 03, and the data follows
    // from offset 2.
    EXPECT_EQ(Bytes(block_bytes.begin(), block_bytes.begin() + 2), (Bytes{0x04, 0x03}));
    const auto block = DecodeBlockRequest(block_bytes);
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(block->number, 0x0304);
    EXPECT_EQ(Bytes(block->data.begin(), block->data.end()), data);

    const Bytes status_bytes = EncodeStatusReply({BootStatus::CheckFailed, 0x01020304});
    EXPECT_EQ(status_bytes, (Bytes{5, 0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(DecodeStatusReply(status_bytes)->status, BootStatus::CheckFailed);
}

TEST(BootMessages, RefusePayloadsOfTheWrongSize)
{
    // Round brackets make a vector of ten zero bytes; braces would make one byte of value 10. A
    // hello reply has 11 bytes, so 10 and 12 lie just on either side.
    EXPECT_FALSE(DecodeHelloReply(Bytes(10)).has_value());
    EXPECT_FALSE(DecodeHelloReply(Bytes(12)).has_value());
    EXPECT_FALSE(DecodeEraseRequest(Bytes(11)).has_value());
    EXPECT_FALSE(DecodeStatusReply(Bytes(4)).has_value());
    EXPECT_FALSE(DecodeBlockRequest(Bytes(2)).has_value()) << "a block without data";
    EXPECT_FALSE(DecodeBlockRequest(Bytes(2 + kBootBlockSize + 1)).has_value());
    // A block may be shorter than kBootBlockSize, but needs at least one data byte after its
    // two-byte number.
    EXPECT_TRUE(DecodeBlockRequest(Bytes(3)).has_value());
}

}  // namespace
