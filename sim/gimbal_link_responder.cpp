// SPDX-License-Identifier: GPL-3.0-or-later
#include "gimbal_link_responder.h"

#include "frame_crc16.h"
#include "little_endian.h"
#include "motion.h"
#include "wire_values.h"

using namespace checks;

namespace sim {

namespace {

// Builds the gimbal's reply to one host frame. Answer first takes in an uploaded parameter block,
// then runs the command byte, fills the common fields, adds the page chosen by the mode byte and
// seals the frame with its CRC. Parameters, state and calibration progress live in the shared
// model, while the live readings come from the motion source, which has to be advanced to the
// frame's time beforehand.
constexpr std::uint8_t kModeUpload1 = 1;
constexpr std::uint8_t kModeUpload2 = 2;
constexpr std::uint8_t kModeDownload1 = 17;
constexpr std::uint8_t kModeDownload2 = 18;
constexpr std::uint8_t kModeStatus = 33;
constexpr std::uint8_t kModeCells = 34;

constexpr std::uint8_t kNoError = 0;

}  // namespace

std::array<std::uint8_t, kGimbalLinkFrameSize> GimbalLinkResponder::Answer(std::span<const std::uint8_t> host_frame,
                                                                           SimTime now)
{
    const std::uint8_t mode = host_frame[24];
    // The upload comes before HandleCommand, so a store command in the same frame already finds
    // the new bytes.
    if (mode == kModeUpload1)
        StoreBlock(1, host_frame);
    else if (mode == kModeUpload2)
        StoreBlock(2, host_frame);

    // Zero-filled, so bytes that no page writes go out as 0, as for an upload or an unknown mode.
    std::array<std::uint8_t, kGimbalLinkFrameSize> answer{};
    answer[0] = 0x2B;
    answer[1] = 0xE6;
    answer[2] = model_.HandleCommand(host_frame[2], now);
    // Read after the command has run, so the state can already reflect it.
    answer[3] = model_.StateAt(now);
    answer[4] = kNoError;
    answer[5] = model_.FirmwareVersion();
    const LiveValues& values = motion_.Values();
    const AxisTriple& attitude = values.attitude;
    const AxisTriple& rates = values.loop_rates;
    WriteLittle16(answer, 6, RawSigned16(attitude.roll, 0.01));
    WriteLittle16(answer, 8, RawSigned16(attitude.pitch, 0.01));
    // At 0.01 per count a signed field ends near 327, an unsigned one at 655.35, so yaw can go
    // past 327 but not below 0.
    WriteLittle16(answer, 10, RawUnsigned16(attitude.yaw, 0.01));
    WriteLittle32(answer, 12, RawSigned32(rates.roll, 0.001));
    WriteLittle32(answer, 16, RawSigned32(rates.pitch, 0.001));
    WriteLittle32(answer, 20, RawSigned32(rates.yaw, 0.001));
    answer[24] = mode;

    switch (mode) {
    case kModeDownload1:
        WriteParameterBlock(1, model_.Parameters(), answer);
        break;
    case kModeDownload2:
        WriteParameterBlock(2, model_.Parameters(), answer);
        break;
    case kModeStatus:
        WriteStatusPage(answer, now);
        break;
    case kModeCells:
        for (int cell = 0; cell < 16; ++cell)
            WriteLittle16(answer, 25 + 2 * cell, static_cast<std::uint16_t>(CellAt(cell, Seconds(now))));
        break;
    default:
        break;
    }
    // Must come last, since the CRC covers the bytes written above.
    checks::SealFrameCrc(answer);
    return answer;
}

void GimbalLinkResponder::StoreBlock(int block, std::span<const std::uint8_t> host_frame)
{
    StoreParameterBlock(block, host_frame, model_.Parameters());
    // The block was just rewritten, so repeated uploads of 30 keep giving 31 instead of toggling
    // back.
    if (corrupted_parameter_ && ParameterSlots()[*corrupted_parameter_].block == block)
        model_.Parameters()[*corrupted_parameter_] ^= 0x01;
}

void GimbalLinkResponder::WriteStatusPage(std::span<std::uint8_t> answer, SimTime now) const
{
    const LiveValues& values = motion_.Values();
    WriteLittle16(answer, 25, RawSigned16(values.gyro.roll, 0.1));
    WriteLittle16(answer, 27, RawSigned16(values.gyro.pitch, 0.1));
    WriteLittle16(answer, 29, RawSigned16(values.gyro.yaw, 0.1));
    WriteLittle16(answer, 31, RawSigned16(values.acceleration.roll, 0.01));
    WriteLittle16(answer, 33, RawSigned16(values.acceleration.pitch, 0.01));
    WriteLittle16(answer, 35, RawSigned16(values.acceleration.yaw, 0.01));
    for (std::size_t motor = 0; motor < 3; ++motor) {
        // Angles land at 43, 45 and 47, powers at 49, 51 and 53; bytes 37 to 42 stay 0.
        WriteLittle16(answer, 43 + 2 * motor, RawUnsigned16(values.motor_angles[motor], 0.01));
        WriteLittle16(answer, 49 + 2 * motor, RawSigned16(values.powers[motor], 1.0));
    }
    answer[55] = model_.CalibrationReadyAt(now) ? 1 : 0;
    WriteLittle16(answer, 56, RawSigned16(values.temperature, 0.01));
    WriteLittle16(answer, 58, RawSigned16(values.heater_output, 1.0));
    const GimbalModel::Progress progress = model_.ProgressAt(now);
    answer[60] = progress.state;
    answer[61] = progress.percent;
    answer[62] = progress.calibration_code;
}

}  // namespace sim
