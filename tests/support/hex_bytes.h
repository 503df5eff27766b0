// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

// Byte vectors written out in tests as hex text; spaces only group the bytes for the reader.
inline std::vector<std::uint8_t> HexBytes(std::string_view text)
{
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        throw std::invalid_argument("not a hex digit");
    };
    std::vector<std::uint8_t> bytes;
    // The first digit of a pair, waiting for its second; -1 means none is waiting, as 0 is a digit
    // itself.
    int high = -1;
    for (char c : text) {
        if (c == ' ')
            continue;
        if (high < 0) {
            high = nibble(c);
        } else {
            // For "2B" this is 2 << 4 | 11, which is 0x2B.
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | nibble(c)));
            high = -1;
        }
    }
    // "2B E" ends with the E still waiting.
    if (high >= 0)
        throw std::invalid_argument("odd number of hex digits");
    return bytes;
}

inline std::array<std::uint8_t, 47> HexFrame(std::string_view text)
{
    const std::vector<std::uint8_t> bytes = HexBytes(text);
    // Checked before the copy, which would run past the array's end with a longer text; a shorter
    // one is refused too.
    if (bytes.size() != 47)
        throw std::invalid_argument("a frame has 47 bytes");
    std::array<std::uint8_t, 47> frame{};
    std::copy(bytes.begin(), bytes.end(), frame.begin());
    return frame;
}
