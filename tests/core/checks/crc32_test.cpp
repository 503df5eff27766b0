// SPDX-License-Identifier: GPL-3.0-or-later
#include "crc32.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace checks;

namespace {

// Checks CRC-32 against known values, in one go and in two pieces where the first result is passed
// on as the start of the second.
std::span<const std::uint8_t> Bytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(Crc32, MatchesTheCheckValueAndContinuesOverPieces)
{
    EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32({}), 0u);
    // Known zlib value of a longer text.
    EXPECT_EQ(Crc32(Bytes("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
    // Splits 0 and 9 make one piece empty, so an empty piece must leave the running value
    // unchanged.
    for (std::size_t split = 0; split <= 9; ++split) {
        const std::string_view text = "123456789";
        EXPECT_EQ(Crc32(Bytes(text.substr(split)), Crc32(Bytes(text.substr(0, split)))), 0xCBF43926u) << split;
    }
}

}  // namespace
