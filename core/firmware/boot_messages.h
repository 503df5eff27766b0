// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace firmware {

// What the boot loader's packets carry (framing in boot_packet.h). The host asks, the boot loader
// answers every request it takes with a reply of type request | kBootReplyFlag. Little-endian.

enum class BootRequest : std::uint8_t {
    Hello = 0x01,   // empty; answered with HelloReply
    Erase = 0x02,   // EraseRequest; identity and size are checked before anything is erased
    Block = 0x03,   // BlockRequest
    Finish = 0x04,  // empty; verify the whole image, commit it, restart into it
    Abort = 0x05,   // empty; drop the new image, restart into the old one
};

inline constexpr std::uint8_t kBootReplyFlag = 0x80;
inline constexpr std::uint8_t kBootProtocolVersion = 1;
inline constexpr std::uint16_t kBootBlockSize = 256;

enum class BootStatus : std::uint8_t {
    Ok = 0,
    WrongDevice = 1,  // the image is for another device type
    BadImage = 2,     // image empty, larger than the capacity, or firmware version 0
    OutOfOrder = 3,   // a block other than the next one or the one just taken
    BadBlock = 4,     // wrong block length, or a repeated block whose data differs
    CheckFailed = 5,  // length or CRC-32 of the whole image do not match the erase request
    FlashFailed = 6,  // erasing or writing the flash failed
    WrongState = 7,   // block or finish without a preceding erase
};

struct HelloReply {
    BootStatus status = BootStatus::Ok;
    std::uint8_t protocol_version = kBootProtocolVersion;
    std::uint16_t device_type = 0;
    std::uint16_t block_size = kBootBlockSize;
    std::uint32_t capacity = 0;         // largest image the boot loader takes, in bytes
    std::uint8_t firmware_version = 0;  // of the image it would start now; 0 when none
};

struct EraseRequest {
    std::uint16_t device_type = 0;
    std::uint8_t firmware_version = 0;
    std::uint32_t image_length = 0;
    std::uint32_t image_crc = 0;
};

struct BlockRequest {
    std::uint16_t number = 0;
    std::span<const std::uint8_t> data;  // kBootBlockSize bytes, fewer only in the last block
};

// Reply to Erase, Block, Finish and Abort: the status and one detail word (the block number for a
// block, the CRC-32 the boot loader computed for Finish, 0 otherwise).
struct StatusReply {
    BootStatus status = BootStatus::Ok;
    std::uint32_t detail = 0;
};

std::vector<std::uint8_t> EncodeHelloReply(const HelloReply& reply);
std::optional<HelloReply> DecodeHelloReply(std::span<const std::uint8_t> payload);

std::vector<std::uint8_t> EncodeEraseRequest(const EraseRequest& request);
std::optional<EraseRequest> DecodeEraseRequest(std::span<const std::uint8_t> payload);

std::vector<std::uint8_t> EncodeBlockRequest(std::uint16_t number, std::span<const std::uint8_t> data);
// Nothing when there is no data or more than kBootBlockSize bytes.
std::optional<BlockRequest> DecodeBlockRequest(std::span<const std::uint8_t> payload);

std::vector<std::uint8_t> EncodeStatusReply(const StatusReply& reply);
std::optional<StatusReply> DecodeStatusReply(std::span<const std::uint8_t> payload);

}  // namespace firmware
