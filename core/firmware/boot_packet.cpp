// SPDX-License-Identifier: GPL-3.0-or-later
#include "boot_packet.h"

#include "crc32.h"
#include "little_endian.h"

#include <algorithm>

using namespace checks;

namespace firmware {

namespace {

// Wraps payloads into boot loader packets and finds such packets again in a stream of bytes. The
// encoder writes sync pair, type, length and payload, then the CRC-32 over all of these. The
// decoder adds each incoming byte to a fixed buffer and lets Scan decide: wait for more, drop a
// byte that cannot start a packet, or hand a checked packet to the sink.
constexpr std::uint8_t kSync0 = 0xD3;
constexpr std::uint8_t kHostSync1 = 0x4C;
constexpr std::uint8_t kBootLoaderSync1 = 0xC4;
constexpr std::size_t kLengthOffset = 3;
constexpr std::size_t kPayloadOffset = 5;
constexpr std::size_t kCrcSize = 4;

std::uint8_t SecondSync(BootDirection direction)
{
    return direction == BootDirection::FromHost ? kHostSync1 : kBootLoaderSync1;
}

}  // namespace

std::vector<std::uint8_t> EncodeBootPacket(BootDirection direction, std::uint8_t type,
                                           std::span<const std::uint8_t> payload)
{
    std::vector<std::uint8_t> packet(kPayloadOffset + payload.size() + kCrcSize);
    packet[0] = kSync0;
    packet[1] = SecondSync(direction);
    packet[2] = type;
    // The payload has to stay within kBootMaxPayload, since the decoder drops a packet that
    // announces more.
    WriteLittle16(packet, kLengthOffset, static_cast<std::uint16_t>(payload.size()));
    std::copy(payload.begin(), payload.end(), packet.begin() + kPayloadOffset);
    const std::size_t body = kPayloadOffset + payload.size();
    WriteLittle32(packet, body, Crc32(std::span<const std::uint8_t>(packet).first(body)));
    return packet;
}

BootPacketDecoder::BootPacketDecoder(BootDirection direction) : second_sync_(SecondSync(direction))
{}

void BootPacketDecoder::Feed(std::span<const std::uint8_t> bytes, const Sink& sink)
{
    for (std::uint8_t byte : bytes) {
        // Room is left for this byte because the buffer holds the largest packet, 269 bytes, and
        // Scan takes or drops a complete packet before it returns.
        buffer_[size_++] = byte;
        Scan(sink);
    }
}

void BootPacketDecoder::Scan(const Sink& sink)
{
    while (size_ > 0) {
        if (buffer_[0] != kSync0) {
            DropFront(1);
            continue;
        }
        if (size_ < 2)
            return;
        if (buffer_[1] != second_sync_) {
            DropFront(1);
            continue;
        }
        if (size_ < kPayloadOffset)
            return;
        const std::size_t length = ReadLittle16(buffer_, kLengthOffset);
        // Tested before waiting for the payload: a damaged length such as 0xFFFF would otherwise
        // ask for more bytes than the buffer can hold.
        if (length > kBootMaxPayload) {
            DropFront(1);
            continue;
        }
        const std::size_t body = kPayloadOffset + length;
        if (size_ < body + kCrcSize)
            return;
        const std::span<const std::uint8_t> packet(buffer_.data(), body + kCrcSize);
        if (Crc32(packet.first(body)) == ReadLittle32(packet, body)) {
            // The payload points into buffer_, so the sink may use it only during the call;
            // DropFront then moves later bytes over it.
            sink(buffer_[2], packet.subspan(kPayloadOffset, length));
            // The sink may have reset the decoder.
            DropFront(std::min(size_, body + kCrcSize));
        } else {
            DropFront(1);
        }
    }
}

void BootPacketDecoder::DropFront(std::size_t count)
{
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(count),
              buffer_.begin() + static_cast<std::ptrdiff_t>(size_), buffer_.begin());
    size_ -= count;
}

}  // namespace firmware
