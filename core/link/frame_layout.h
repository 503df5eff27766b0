// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace gimbal {

// Bytes that both frames carry in the same place.
inline constexpr std::size_t kCommandByte = 2;  // host: CommandCode; gimbal: AckCode
inline constexpr std::size_t kModeByte = 24;    // host: FrameMode; gimbal: its echo
inline constexpr std::size_t kPageOffset = 25;  // first byte of a parameter block or page

// Values of byte 24 of both frames: which payload the host is sending or asking for. The host
// moves on only when the gimbal echoes the value it is sending.
enum FrameModeValue : std::uint8_t {
    ModeUpload1 = 1,     // host carries parameter block 1
    ModeUpload2 = 2,     // host carries parameter block 2
    ModeDownload1 = 17,  // gimbal returns parameter block 1
    ModeDownload2 = 18,  // gimbal returns parameter block 2
    ModeStatus = 33,     // gimbal returns the status page
    ModeCells = 34,      // gimbal returns the cell page
};

}  // namespace gimbal
