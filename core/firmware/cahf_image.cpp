// SPDX-License-Identifier: GPL-3.0-or-later
#include "cahf_image.h"

#include "crc32.h"
#include "little_endian.h"
#include "text_ids.h"

#include <algorithm>
#include <array>

using namespace checks;
using namespace texts;

namespace firmware {

namespace {

// Checks, builds and describes firmware images held in memory. CheckCahfImage runs a chain of
// tests and stops at the first that fails, while BuildCahfImage writes the same layout through the
// same offsets, so an image it returns passes that check. Both fault lookups search one shared
// table, which ties the command line's wording to the window's text number. Nothing is kept
// between calls.
constexpr std::array<std::uint8_t, 4> kMagic{'C', 'A', 'H', 'F'};
constexpr std::size_t kFormatVersionOffset = 4;
constexpr std::size_t kDeviceTypeOffset = 6;
constexpr std::size_t kFirmwareVersionOffset = 8;
constexpr std::size_t kReservedOffset = 9;
constexpr std::size_t kReservedSize = 3;
constexpr std::size_t kPayloadLengthOffset = 12;
constexpr std::size_t kPayloadCrcOffset = 16;
constexpr std::size_t kHeaderCrcOffset = 20;

// The command line's wording (cahf-image) and the window's numbered text, in both languages.
struct FaultText {
    CahfFault fault;
    std::string_view text;
    int status_text;
};

// One row per CahfFault value. A new fault needs its own row and a larger array size, or both
// lookups fall back to their defaults for it.
constexpr std::array<FaultText, 12> kFaultTexts{{
    {CahfFault::None, "valid image", 0},
    {CahfFault::ShortHeader, "file is shorter than the 24-byte header", IDS_IMAGE_SHORT_HEADER},
    {CahfFault::BadMagic, "not a cahf image (magic is not \"CAHF\")", IDS_IMAGE_BAD_MAGIC},
    {CahfFault::HeaderChecksum, "header checksum does not match (damaged header)", IDS_IMAGE_HEADER_CHECKSUM},
    {CahfFault::FormatVersion, "unknown image format version (this program reads version 1)", IDS_IMAGE_FORMAT_VERSION},
    {CahfFault::ReservedBytes, "reserved header bytes are not 0", IDS_IMAGE_RESERVED_BYTES},
    {CahfFault::FirmwareVersionZero, "firmware version 0 is not allowed", IDS_IMAGE_VERSION_ZERO},
    {CahfFault::EmptyPayload, "payload is empty", IDS_IMAGE_EMPTY_PAYLOAD},
    {CahfFault::PayloadTooLarge, "payload length is beyond the 1 MiB limit", IDS_IMAGE_PAYLOAD_TOO_LARGE},
    {CahfFault::Truncated, "file is shorter than the header's payload length (truncated)", IDS_IMAGE_TRUNCATED},
    {CahfFault::TrailingBytes, "file is longer than the header's payload length", IDS_IMAGE_TRAILING_BYTES},
    {CahfFault::PayloadChecksum, "payload CRC-32 does not match (damaged payload)", IDS_IMAGE_PAYLOAD_CHECKSUM},
}};
}  // namespace

CahfCheck CheckCahfImage(std::span<const std::uint8_t> file)
{
    CahfCheck check;
    // Returns a copy of the result as filled so far, so a fault found late still carries the
    // header fields.
    auto fail = [&check](CahfFault fault) {
        check.fault = fault;
        return check;
    };
    // Has to come first: the fixed-offset reads below reach up to byte 23.
    if (file.size() < kCahfHeaderSize)
        return fail(CahfFault::ShortHeader);
    if (!std::equal(kMagic.begin(), kMagic.end(), file.begin()))
        return fail(CahfFault::BadMagic);
    // The sum covers bytes 0-19 and so leaves itself out. No field is read before it matches, so a
    // damaged header leaves the defaults in place.
    if (Crc32(file.first(kHeaderCrcOffset)) != ReadLittle32(file, kHeaderCrcOffset))
        return fail(CahfFault::HeaderChecksum);
    // Filled before the remaining tests, so that a caller can still show these values for, say, a
    // truncated file.
    check.header.device_type = ReadLittle16(file, kDeviceTypeOffset);
    check.header.firmware_version = file[kFirmwareVersionOffset];
    check.header.payload_length = ReadLittle32(file, kPayloadLengthOffset);
    check.header.payload_crc = ReadLittle32(file, kPayloadCrcOffset);
    if (ReadLittle16(file, kFormatVersionOffset) != kCahfFormatVersion)
        return fail(CahfFault::FormatVersion);
    const auto reserved = file.subspan(kReservedOffset, kReservedSize);
    if (std::any_of(reserved.begin(), reserved.end(), [](std::uint8_t byte) { return byte != 0; }))
        return fail(CahfFault::ReservedBytes);
    if (check.header.firmware_version == 0)
        return fail(CahfFault::FirmwareVersionZero);
    if (check.header.payload_length == 0)
        return fail(CahfFault::EmptyPayload);
    if (check.header.payload_length > kCahfMaxPayloadLength)
        return fail(CahfFault::PayloadTooLarge);
    // Cannot wrap below zero, since the size was tested at the top. A 124-byte file has 100 bytes
    // available: a length field of 101 gives Truncated, one of 99 gives TrailingBytes.
    const std::size_t available = file.size() - kCahfHeaderSize;
    if (available < check.header.payload_length)
        return fail(CahfFault::Truncated);
    if (available > check.header.payload_length)
        return fail(CahfFault::TrailingBytes);
    // The lengths are equal by now, so the rest of the file is exactly the payload.
    const auto payload = file.subspan(kCahfHeaderSize);
    if (Crc32(payload) != check.header.payload_crc)
        return fail(CahfFault::PayloadChecksum);
    // A view into the caller's bytes, not a copy: it is valid only while they are.
    check.payload = payload;
    return check;
}

std::string_view CahfFaultText(CahfFault fault)
{
    for (const FaultText& entry : kFaultTexts) {
        if (entry.fault == fault)
            return entry.text;
    }
    return "unknown fault";
}

int CahfFaultTextNumber(CahfFault fault)
{
    for (const FaultText& entry : kFaultTexts) {
        if (entry.fault == fault)
            return entry.status_text;
    }
    // The same value as for None, so 0 alone does not prove that the image is valid.
    return 0;
}

std::vector<std::uint8_t> BuildCahfImage(std::uint16_t device_type, std::uint8_t firmware_version,
                                         std::span<const std::uint8_t> payload)
{
    // The upper limit also keeps the cast of the size to 32 bits lossless.
    if (payload.empty() || payload.size() > kCahfMaxPayloadLength || firmware_version == 0)
        return {};
    // The zero fill is what sets the reserved bytes, which are not written below.
    std::vector<std::uint8_t> file(kCahfHeaderSize + payload.size(), 0);
    std::copy(kMagic.begin(), kMagic.end(), file.begin());
    WriteLittle16(file, kFormatVersionOffset, kCahfFormatVersion);
    WriteLittle16(file, kDeviceTypeOffset, device_type);
    file[kFirmwareVersionOffset] = firmware_version;
    WriteLittle32(file, kPayloadLengthOffset, static_cast<std::uint32_t>(payload.size()));
    WriteLittle32(file, kPayloadCrcOffset, Crc32(payload));
    // Must follow every write to bytes 0-19, the payload's CRC included. The payload itself may be
    // copied later, as this sum does not cover it.
    WriteLittle32(file, kHeaderCrcOffset, Crc32(std::span<const std::uint8_t>(file).first(kHeaderCrcOffset)));
    std::copy(payload.begin(), payload.end(), file.begin() + kCahfHeaderSize);
    return file;
}

}  // namespace firmware
