// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sbus {

// The two 47-byte frames of the S.Bus channel tool: what the PC sends every tick and what the
// gimbal answers. Values inside the data field and the angles are little-endian; the checksum
// (CRC-16/XMODEM of bytes 0-44) sits high byte first in bytes 45-46.

inline constexpr std::size_t kSbusFrameSize = 47;
using SbusFrame = std::array<std::uint8_t, kSbusFrameSize>;

inline constexpr std::uint8_t kHostHeader0 = 0xAB;
inline constexpr std::uint8_t kHostHeader1 = 0xCD;
inline constexpr std::uint8_t kGimbalHeader0 = 0xBE;
inline constexpr std::uint8_t kGimbalHeader1 = 0xA0;

inline constexpr std::size_t kSaveByte = 4;  // SaveRequest out, SaveStatus back
inline constexpr std::size_t kYawOffset = 28;
inline constexpr std::size_t kRollOffset = 30;
inline constexpr std::size_t kPitchOffset = 32;
inline constexpr std::size_t kCommandOffset = 36;
inline constexpr std::size_t kDataOffset = 37;
inline constexpr std::size_t kDataSize = 8;
inline constexpr std::size_t kChecksumOffset = 45;

inline constexpr std::uint8_t kSaveRequested = 2;
inline constexpr std::uint8_t kSaveStored = 0x02;
inline constexpr std::uint8_t kSaveFailed = 0x82;

enum class ToolCommand : std::uint8_t {
    ReadMapLow = 0x99,
    ReadMapHigh = 0xA0,
    ReadMapEnd = 0xA1,
    ReadLiveLow = 0xC0,
    ReadLiveHigh = 0xC1,
    WriteMapLow = 0x19,
    WriteMapHigh = 0x20,
    WriteMapEnd = 0x21,
};

// Index into ChannelMap and LiveValues. The other nine indices are unused by the tool.
enum class GimbalFunction : std::uint8_t {
    Mode = 4,
    Tracking = 7,
    Pitch = 9,
    PhotoRecord = 10,
    StepZoom = 11,
    LinearZoom = 12,
    Yaw = 13,
};

inline constexpr std::size_t kFunctionSlots = 16;

// Entry k: the S.Bus channel (1-18) that drives function k; 0 means none.
using ChannelMap = std::array<std::uint8_t, kFunctionSlots>;

// Entry k: the current value of the input that drives function k.
using LiveValues = std::array<std::int8_t, kFunctionSlots>;

struct Attitude {
    std::uint16_t yaw = 0;
    std::uint16_t roll = 0;
    std::uint16_t pitch = 0;
};

// What the status field reports; set by the gimbal's echoes and save answers.
enum class StatusMessage : std::uint8_t {
    ConnectionNormal = 0,
    Uploading = 1,
    UploadComplete = 2,
    Updating = 3,
    SaveHint = 4,
    SavedOk = 5,
    SaveFailed = 6,
};

}  // namespace sbus
