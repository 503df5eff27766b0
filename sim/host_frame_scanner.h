// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace sim {

// The two kinds of frame a host sends: the configuration program's 80-byte frames and the
// S.Bus tool's 47-byte frames. Both may arrive on the same line.
enum class HostProtocol {
    GimbalLink,  // 0xA3 0x5C, 80 bytes
    SbusTool,    // 0xAB 0xCD, 47 bytes
};

inline constexpr std::size_t kGimbalLinkFrameSize = 80;
inline constexpr std::size_t kSbusToolFrameSize = 47;

// Byte-fed demultiplexer: finds the header of either kind, collects that kind's length and
// hands on the block when its CRC (last two bytes, high first) checks. A block that fails is
// not skipped whole: the search resumes at its second byte, so a false header in noise costs
// no more than the frame it overlaps.
class HostFrameScanner {
public:
    using Sink = std::function<void(HostProtocol, std::span<const std::uint8_t>)>;

    void Feed(std::span<const std::uint8_t> bytes, const Sink& sink);

private:
    void Scan(const Sink& sink);
    void DropFront(std::size_t count);

    std::array<std::uint8_t, kGimbalLinkFrameSize> buffer_{};
    std::size_t size_ = 0;
    std::size_t wanted_ = 1;  // Scan has nothing to decide before the buffer holds this many bytes
};

}  // namespace sim
