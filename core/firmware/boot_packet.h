// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace firmware {

// Framing of the boot loader's packets, both directions:
//
//   0-1   sync: 0xD3 0x4C from the host, 0xD3 0xC4 from the boot loader
//   2     packet type
//   3-4   payload length n, little-endian, 0 to kBootMaxPayload
//   5..   n payload bytes
//   then  CRC-32 of everything before it, little-endian
//
// The sync pairs differ from the headers of the 80-byte frames (0xA3 0x5C, 0x2B 0xE6) and the
// S.Bus tool's frames (0xAB 0xCD), and a packet is only taken when its CRC-32 checks, so frames
// and packets on one line are never taken for each other.

enum class BootDirection {
    FromHost,
    FromBootLoader,
};

inline constexpr std::size_t kBootMaxPayload = 260;
inline constexpr std::size_t kBootPacketOverhead = 9;  // sync, type, length, CRC

// A whole packet.
std::vector<std::uint8_t> EncodeBootPacket(BootDirection direction, std::uint8_t type,
                                           std::span<const std::uint8_t> payload);

// Byte-fed: finds the sync pair of one direction, collects the packet and hands on its type and
// payload when the CRC checks. After a packet that fails (or a length beyond the limit) the search
// resumes at the byte after its first sync byte, so damage costs at most the packets it touches.
class BootPacketDecoder {
public:
    using Sink = std::function<void(std::uint8_t type, std::span<const std::uint8_t> payload)>;

    explicit BootPacketDecoder(BootDirection direction);

    void Feed(std::span<const std::uint8_t> bytes, const Sink& sink);
    // Forgets a packet in progress.
    void Reset() { size_ = 0; }

private:
    void Scan(const Sink& sink);
    void DropFront(std::size_t count);

    std::uint8_t second_sync_;
    std::array<std::uint8_t, kBootMaxPayload + kBootPacketOverhead> buffer_{};
    std::size_t size_ = 0;
};

}  // namespace firmware
