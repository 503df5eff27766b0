// SPDX-License-Identifier: GPL-3.0-or-later
#include "sbus_link.h"

#include "frame_crc16.h"
#include "little_endian.h"

#include <algorithm>
#include <optional>

using namespace checks;

namespace sbus {

namespace {

// Which half of a 16-entry map a data field carries.
enum class Half { None, Low, High };

// One row describes both directions of a command: what BuildSbusFrame puts in while it is current,
// and what HandleSbusFrame takes from its echo before moving to next.
struct CommandStep {
    ToolCommand command;
    Half sentMap;        // outgoing map half in the host frame
    bool sendsWriteEnd;  // the write-end value in bytes 37-38
    Half readBackMap;    // read-back map half taken from the echo
    Half liveValues;     // live-value half taken from the echo
    ToolCommand next;
    std::optional<StatusMessage> message;
};

// Reading goes 0x99, 0xA0, 0xA1, then alternates 0xC0 and 0xC1 until the command is set from
// outside. Writing goes 0x19, 0x20, 0x21 and joins the same live loop, whose rows carry no message
// and so leave the last one standing.
constexpr CommandStep kCommandTable[] = {
    {ToolCommand::ReadMapLow, Half::None, false, Half::Low, Half::None, ToolCommand::ReadMapHigh,
     StatusMessage::Updating},
    {ToolCommand::ReadMapHigh, Half::None, false, Half::High, Half::None, ToolCommand::ReadMapEnd, std::nullopt},
    {ToolCommand::ReadMapEnd, Half::None, false, Half::None, Half::None, ToolCommand::ReadLiveLow,
     StatusMessage::SaveHint},
    {ToolCommand::ReadLiveLow, Half::None, false, Half::None, Half::Low, ToolCommand::ReadLiveHigh, std::nullopt},
    {ToolCommand::ReadLiveHigh, Half::None, false, Half::None, Half::High, ToolCommand::ReadLiveLow, std::nullopt},
    {ToolCommand::WriteMapLow, Half::Low, false, Half::None, Half::None, ToolCommand::WriteMapHigh,
     StatusMessage::Uploading},
    {ToolCommand::WriteMapHigh, Half::High, false, Half::None, Half::None, ToolCommand::WriteMapEnd, std::nullopt},
    {ToolCommand::WriteMapEnd, Half::None, true, Half::None, Half::None, ToolCommand::ReadLiveLow,
     StatusMessage::UploadComplete},
};

// Nothing in the tool gives the write-end value a meaning yet; it always goes out as 0.
constexpr std::uint16_t kWriteEndValue = 0;

// Returns nullptr for a value without a row; both callers test for it.
const CommandStep* FindStep(ToolCommand command)
{
    for (const CommandStep& step : kCommandTable) {
        if (step.command == command)
            return &step;
    }
    return nullptr;
}

// None also gives 0, so callers must rule it out before using the result.
std::size_t FirstIndex(Half half)
{
    return half == Half::High ? kDataSize : 0;
}

}  // namespace

SbusLink::SbusLink()
{
    ResetLink();
}

void SbusLink::ResetLink()
{
    current_command_ = ToolCommand::ReadMapLow;
    outgoing_map_.fill(0);
    read_back_map_.fill(0);
    save_request_ = 0;
    message_code_ = StatusMessage::ConnectionNormal;
    // Already past kSilenceLimit (14), so a fresh or reset link counts as lost until the first
    // valid frame sets the counter to 0.
    silence_ticks_ = 20;
}

SbusFrame SbusLink::BuildSbusFrame()
{
    // Without the stop, the 8-bit counter would wrap from 255 to 0 and a dead link would look as
    // if a frame had just arrived.
    if (silence_ticks_ <= 20)
        ++silence_ticks_;

    // Zeroed first, because bytes that the current step does not fill are still sent and covered
    // by the checksum.
    SbusFrame frame{};
    frame[0] = kHostHeader0;
    frame[1] = kHostHeader1;
    // The request goes out in every frame until a save answer clears it.
    frame[kSaveByte] = save_request_;
    frame[kCommandOffset] = static_cast<std::uint8_t>(current_command_);
    if (const CommandStep* step = FindStep(current_command_)) {
        if (step->sentMap != Half::None) {
            // WriteMapHigh, for example, copies slots 8-15 into bytes 37-44, just ahead of the
            // checksum.
            const auto first = outgoing_map_.begin() + static_cast<std::ptrdiff_t>(FirstIndex(step->sentMap));
            std::copy(first, first + kDataSize, frame.begin() + kDataOffset);
        }
        if (step->sendsWriteEnd) {
            WriteLittle16(frame, kDataOffset, kWriteEndValue);
        }
    }
    SealFrameCrc(frame);
    return frame;
}

SbusFeedResult SbusLink::FeedSbusBytes(std::span<const std::uint8_t> bytes)
{
    SbusFeedResult result;
    for (std::uint8_t byte : bytes) {
        if (!synchroniser_.Push(byte))
            continue;
        ++result.validFrames;
        // The frame must be applied before the next Push, which may overwrite the synchroniser's
        // buffer.
        if (HandleSbusFrame(synchroniser_.frame()))
            ++result.matchedFrames;
    }
    return result;
}

bool SbusLink::HandleSbusFrame(const SbusFrame& frame)
{
    // Silence ends with any valid frame, even one whose echo does not match.
    silence_ticks_ = 0;

    const std::uint8_t saveStatus = frame[kSaveByte];
    // Handled ahead of the echo check, so a save answer counts whichever command the frame echoes.
    if (saveStatus == kSaveStored || saveStatus == kSaveFailed) {
        message_code_ = saveStatus == kSaveStored ? StatusMessage::SavedOk : StatusMessage::SaveFailed;
        save_request_ = 0;
    }

    // A late echo of an earlier command changes no map, live value or angle; the current command
    // simply goes out again on the next tick.
    if (frame[kCommandOffset] != static_cast<std::uint8_t>(current_command_))
        return false;
    const CommandStep* step = FindStep(current_command_);
    if (step == nullptr)
        return false;

    const auto data = frame.begin() + kDataOffset;
    if (step->readBackMap != Half::None)
        std::copy(data, data + kDataSize,
                  read_back_map_.begin() + static_cast<std::ptrdiff_t>(FirstIndex(step->readBackMap)));
    if (step->liveValues != Half::None) {
        // Live values are signed: byte 0x9C is stored as -100.
        std::transform(data, data + kDataSize,
                       live_values_.begin() + static_cast<std::ptrdiff_t>(FirstIndex(step->liveValues)),
                       [](std::uint8_t byte) { return static_cast<std::int8_t>(byte); });
    }
    current_command_ = step->next;
    if (step->message)
        message_code_ = *step->message;

    attitude_.yaw = ReadLittle16(frame, kYawOffset);
    attitude_.roll = ReadLittle16(frame, kRollOffset);
    attitude_.pitch = ReadLittle16(frame, kPitchOffset);
    return true;
}

void SbusLink::setOutgoingChannel(GimbalFunction function, std::uint8_t channel)
{
    outgoing_map_[static_cast<std::size_t>(function)] = channel;
}

std::uint8_t SbusLink::readBackChannel(GimbalFunction function) const
{
    return read_back_map_[static_cast<std::size_t>(function)];
}

std::int8_t SbusLink::liveValue(GimbalFunction function) const
{
    return live_values_[static_cast<std::size_t>(function)];
}

}  // namespace sbus
