// SPDX-License-Identifier: GPL-3.0-or-later
#include "boot_entry_frame.h"

#include "frame_crc16.h"

#include <algorithm>

using namespace checks;

namespace firmware {

namespace {

// Builds and recognises the frame that asks the running firmware for its boot loader; both
// functions use the same offsets, marker text and command code.
constexpr std::size_t kFrameSize = 80;
constexpr std::size_t kCommandOffset = 2;
constexpr std::size_t kMagicOffset = 3;
constexpr std::array<std::uint8_t, 8> kMagic{'B', 'O', 'O', 'T', 'L', 'O', 'A', 'D'};

}  // namespace

std::array<std::uint8_t, 80> MakeEnterBootLoaderFrame()
{
    std::array<std::uint8_t, kFrameSize> frame{};
    frame[0] = 0xA3;
    frame[1] = 0x5C;
    frame[kCommandOffset] = kEnterBootLoaderCommand;
    std::copy(kMagic.begin(), kMagic.end(), frame.begin() + kMagicOffset);
    // Has to come after the other writes, because the CRC covers bytes 0 to 77.
    SealFrameCrc(frame);
    return frame;
}

bool IsEnterBootLoaderFrame(std::span<const std::uint8_t> frame)
{
    // The size test stands first because the tests after it index into the frame.
    return frame.size() == kFrameSize && frame[0] == 0xA3 && frame[1] == 0x5C &&
           frame[kCommandOffset] == kEnterBootLoaderCommand &&
           std::equal(kMagic.begin(), kMagic.end(), frame.begin() + kMagicOffset) && FrameCrcHolds(frame);
}

}  // namespace firmware
