// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace firmware {

// The firmware image file (extension cahf): a 24-byte header, then the payload that the boot
// loader writes to flash. Little-endian fields:
//
//   0-3   magic "CAHF"
//   4-5   format version, 1
//   6-7   device type the image is built for
//   8     firmware version in tenths (12 = 1.2), 1-255; the gimbal reports it in its frames
//   9-11  reserved, 0
//   12-15 payload length, 1 to kCahfMaxPayloadLength
//   16-19 CRC-32 of the payload
//   20-23 CRC-32 of bytes 0-19
//
// The file holds exactly the header and the payload. Pure functions: no file access.

inline constexpr std::size_t kCahfHeaderSize = 24;
inline constexpr std::uint16_t kCahfFormatVersion = 1;
inline constexpr std::uint32_t kCahfMaxPayloadLength = 1024 * 1024;

struct CahfHeader {
    std::uint16_t device_type = 0;
    std::uint8_t firmware_version = 0;
    std::uint32_t payload_length = 0;
    std::uint32_t payload_crc = 0;
};

// Checked in this order, so a file gets the first fault that applies.
enum class CahfFault {
    None,
    ShortHeader,
    BadMagic,
    HeaderChecksum,
    FormatVersion,
    ReservedBytes,
    FirmwareVersionZero,
    EmptyPayload,
    PayloadTooLarge,
    Truncated,
    TrailingBytes,
    PayloadChecksum,
};

struct CahfCheck {
    CahfFault fault = CahfFault::None;
    CahfHeader header;                      // as far as it could be read
    std::span<const std::uint8_t> payload;  // empty unless the image is valid
};

// Checks every field of a whole image file. Safe on any bytes.
CahfCheck CheckCahfImage(std::span<const std::uint8_t> file);

// One line for the user: what is wrong with the file.
std::string_view CahfFaultText(CahfFault fault);
// The same in the window's words: the number of its text in the text table (IDS_IMAGE_...); 0 for
// CahfFault::None.
int CahfFaultTextNumber(CahfFault fault);

// A whole image file for the payload; empty when the payload is empty or longer than
// kCahfMaxPayloadLength or the firmware version is 0.
std::vector<std::uint8_t> BuildCahfImage(std::uint16_t device_type, std::uint8_t firmware_version,
                                         std::span<const std::uint8_t> payload);

}  // namespace firmware
