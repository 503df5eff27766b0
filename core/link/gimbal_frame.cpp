// SPDX-License-Identifier: GPL-3.0-or-later
#include "gimbal_frame.h"

#include "frame_envelope.h"
#include "frame_layout.h"
#include "little_endian.h"

namespace gimbal {

namespace {

// Turns one received 80-byte block into typed values and keeps nothing between calls.
// DecodeGimbalFrame checks the CRC first, then reads the part that every good frame carries, and
// lets the mode byte choose the one page decoder that runs. The helpers read at fixed offsets
// without checks of their own, so they rely on that order. DecodeParameter mirrors EncodeParameter
// on the sending side: a selector of -1 goes out as 255 and comes back as -1.
constexpr std::uint8_t kNothingChosenByte = 255;

// The frame's fields are little-endian.
std::uint16_t ReadU16(const std::uint8_t* frame, std::size_t offset)
{
    // The length of the span is assumed, not measured: the pointer must lead to a full kFrameSize
    // bytes.
    return checks::ReadLittle16(std::span(frame, kFrameSize), offset);
}

std::int16_t ReadS16(const std::uint8_t* frame, std::size_t offset)
{
    // The cast keeps the bit pattern, so bytes FF FF, read as 65535, become -1.
    return static_cast<std::int16_t>(ReadU16(frame, offset));
}

std::int32_t ReadS32(const std::uint8_t* frame, std::size_t offset)
{
    return static_cast<std::int32_t>(checks::ReadLittle32(std::span(frame, kFrameSize), offset));
}

GimbalCommonPart DecodeCommonPart(const std::uint8_t* frame)
{
    GimbalCommonPart common;
    common.ack_code = frame[kCommandByte];
    common.gimbal_state = frame[3];
    common.error_code = frame[4];
    common.firmware_version = frame[5];
    common.roll_angle = ReadS16(frame, 6) * 0.01;
    common.pitch_angle = ReadS16(frame, 8) * 0.01;
    // Yaw alone of the three angles is unsigned: a raw 36000 gives 360.00 here, while ReadS16
    // would make it -295.36.
    common.yaw_angle = ReadU16(frame, 10) * 0.01;
    common.gyr_x = ReadS32(frame, 12) * 0.001;
    common.gyr_y = ReadS32(frame, 16) * 0.001;
    common.gyr_z = ReadS32(frame, 20) * 0.001;
    return common;
}

StatusPage DecodeStatusPage(const std::uint8_t* frame)
{
    StatusPage status;
    status.gyro_x = ReadS16(frame, 25) * 0.1;
    status.gyro_y = ReadS16(frame, 27) * 0.1;
    status.gyro_z = ReadS16(frame, 29) * 0.1;
    status.acc_x = ReadS16(frame, 31) * 0.01;
    status.acc_y = ReadS16(frame, 33) * 0.01;
    status.acc_z = ReadS16(frame, 35) * 0.01;
    // The offsets jump from 35 to 43: bytes 37 to 42 are not decoded.
    status.angle_1 = ReadU16(frame, 43) * 0.01;
    status.angle_2 = ReadU16(frame, 45) * 0.01;
    status.angle_3 = ReadU16(frame, 47) * 0.01;
    status.power_1 = ReadS16(frame, 49);
    status.power_2 = ReadS16(frame, 51);
    status.power_3 = ReadS16(frame, 53);
    status.calibration_ready = frame[55];
    status.temperature = ReadS16(frame, 56) * 0.01;
    status.temp_control_output = ReadS16(frame, 58);
    status.progress_state = frame[60];
    status.progress_percent = frame[61];
    status.calibration_code = frame[62];
    return status;
}

CellPage DecodeCellPage(const std::uint8_t* frame)
{
    CellPage page;
    for (std::size_t n = 0; n < page.cells.size(); ++n) {
        page.cells[n] = ReadS16(frame, kPageOffset + 2 * n);
    }
    return page;
}

DownloadedBlock DecodeBlock(const std::uint8_t* frame, std::span<const BlockField> layout)
{
    DownloadedBlock block;
    for (const BlockField& field : layout) {
        // The array is sized for kParameterBlock1, so a layout longer than that block would write
        // past its end.
        block.fields[block.count++] = {field.parameter, DecodeParameter(field.parameter, frame[field.offset])};
    }
    return block;
}

}  // namespace

double DecodeParameter(std::size_t parameter, std::uint8_t byte)
{
    switch (kParameterTable[parameter].kind) {
    case ParameterKind::Ratio:
        // Division rounds to the double nearest the decimal: byte 3 gives exactly the literal 0.3,
        // which multiplying by 0.1 would miss.
        return byte / 10.0;
    case ParameterKind::Selector:
        // The byte an upload of a list with nothing chosen sends.
        return byte == kNothingChosenByte ? -1.0 : static_cast<double>(byte);
    case ParameterKind::Number:
    case ParameterKind::Flag:
        break;
    }
    return static_cast<double>(byte);
}

DecodedGimbalFrame DecodeGimbalFrame(const std::uint8_t* frame)
{
    DecodedGimbalFrame decoded;
    if (!FrameCrcIsValid(frame)) {
        // A corrupt block leaves here with the defaults only, so none of its bytes can reach a
        // caller.
        return decoded;
    }
    decoded.accepted = true;
    decoded.common = DecodeCommonPart(frame);
    decoded.mode_echo = frame[kModeByte];
    switch (decoded.mode_echo) {
    case ModeDownload1:
        decoded.page = GimbalPage::ParameterBlock1;
        decoded.block = DecodeBlock(frame, kParameterBlock1);
        break;
    case ModeDownload2:
        decoded.page = GimbalPage::ParameterBlock2;
        decoded.block = DecodeBlock(frame, kParameterBlock2);
        break;
    case ModeStatus:
        decoded.page = GimbalPage::Status;
        decoded.status = DecodeStatusPage(frame);
        break;
    case ModeCells:
        decoded.page = GimbalPage::Cells;
        decoded.cells = DecodeCellPage(frame);
        break;
    // An unknown echo is still an accepted frame: its common part and mode_echo are filled, and
    // page stays None.
    default:
        break;
    }
    return decoded;
}

}  // namespace gimbal
