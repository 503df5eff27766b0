// SPDX-License-Identifier: GPL-3.0-or-later
#include "boot_messages.h"

#include "little_endian.h"

#include <algorithm>

using namespace checks;

namespace firmware {

namespace {

// Turns the boot loader's messages into payload bytes and back, field by field at fixed
// little-endian offsets. Each encoder allocates exactly the bytes its message needs; each decoder
// tests the size before it reads a field and returns nothing when it does not fit. The functions
// keep no state, and sync bytes, type and CRC are added separately by EncodeBootPacket.
constexpr std::size_t kHelloReplySize = 11;
constexpr std::size_t kEraseRequestSize = 12;
constexpr std::size_t kBlockHeaderSize = 2;
constexpr std::size_t kStatusReplySize = 5;

}  // namespace

std::vector<std::uint8_t> EncodeHelloReply(const HelloReply& reply)
{
    std::vector<std::uint8_t> payload(kHelloReplySize);
    payload[0] = static_cast<std::uint8_t>(reply.status);
    payload[1] = reply.protocol_version;
    WriteLittle16(payload, 2, reply.device_type);
    WriteLittle16(payload, 4, reply.block_size);
    // The capacity starts at byte 6, which is no multiple of 4; that works because the writer
    // stores single bytes.
    WriteLittle32(payload, 6, reply.capacity);
    payload[10] = reply.firmware_version;
    return payload;
}

std::optional<HelloReply> DecodeHelloReply(std::span<const std::uint8_t> payload)
{
    if (payload.size() != kHelloReplySize)
        return std::nullopt;
    // The status byte is cast as it comes, so a value above 7 has no enumerator. Callers compare
    // with Ok and treat the rest as failure.
    return HelloReply{static_cast<BootStatus>(payload[0]),
                      payload[1],
                      ReadLittle16(payload, 2),
                      ReadLittle16(payload, 4),
                      ReadLittle32(payload, 6),
                      payload[10]};
}

std::vector<std::uint8_t> EncodeEraseRequest(const EraseRequest& request)
{
    // Byte 3 keeps the 0 given here; the fields fill bytes 0-2 and 4-11.
    std::vector<std::uint8_t> payload(kEraseRequestSize, 0);
    WriteLittle16(payload, 0, request.device_type);
    payload[2] = request.firmware_version;
    WriteLittle32(payload, 4, request.image_length);
    WriteLittle32(payload, 8, request.image_crc);
    return payload;
}

std::optional<EraseRequest> DecodeEraseRequest(std::span<const std::uint8_t> payload)
{
    if (payload.size() != kEraseRequestSize)
        return std::nullopt;
    return EraseRequest{ReadLittle16(payload, 0), payload[2], ReadLittle32(payload, 4), ReadLittle32(payload, 8)};
}

std::vector<std::uint8_t> EncodeBlockRequest(std::uint16_t number, std::span<const std::uint8_t> data)
{
    // A full block of 256 bytes makes a 258-byte payload, within kBootMaxPayload.
    std::vector<std::uint8_t> payload(kBlockHeaderSize + data.size());
    WriteLittle16(payload, 0, number);
    std::copy(data.begin(), data.end(), payload.begin() + kBlockHeaderSize);
    return payload;
}

std::optional<BlockRequest> DecodeBlockRequest(std::span<const std::uint8_t> payload)
{
    // Accepts 3 to 258 bytes; a bare block number of 2 bytes is refused.
    if (payload.size() <= kBlockHeaderSize || payload.size() > kBlockHeaderSize + kBootBlockSize)
        return std::nullopt;
    // The data is a view into the caller's payload, valid only as long as those bytes are.
    return BlockRequest{ReadLittle16(payload, 0), payload.subspan(kBlockHeaderSize)};
}

std::vector<std::uint8_t> EncodeStatusReply(const StatusReply& reply)
{
    std::vector<std::uint8_t> payload(kStatusReplySize);
    payload[0] = static_cast<std::uint8_t>(reply.status);
    WriteLittle32(payload, 1, reply.detail);
    return payload;
}

std::optional<StatusReply> DecodeStatusReply(std::span<const std::uint8_t> payload)
{
    if (payload.size() != kStatusReplySize)
        return std::nullopt;
    return StatusReply{static_cast<BootStatus>(payload[0]), ReadLittle32(payload, 1)};
}

}  // namespace firmware
