// SPDX-License-Identifier: GPL-3.0-or-later
#include "sbus_operations.h"

#include "channel_conflict.h"

using namespace sbus;

namespace gimbalctl {

std::vector<std::uint8_t> SbusOperation::Tick(LineTime)
{
    RunStatusMessage(link_, flags_);
    if (TakeBoxLoad(flags_)) {
        flags_.boxLoadArmed = false;
        OnMapRead();
    }
    const SbusFrame frame = link_.BuildSbusFrame();
    return std::vector<std::uint8_t>(frame.begin(), frame.end());
}

std::vector<std::uint8_t> SbusOperation::Receive(std::span<const std::uint8_t> bytes, LineTime)
{
    link_.FeedSbusBytes(bytes);
    OnReceived();
    return {};
}

std::array<std::uint8_t, kChannelRowCount> SbusOperation::ReadBackChannels() const
{
    std::array<std::uint8_t, kChannelRowCount> channels{};
    for (std::size_t row = 0; row < kChannelRowCount; ++row)
        channels[row] = link_.readBackChannel(kChannelRows[row].function);
    return channels;
}

SbusSetOperation::SbusSetOperation(std::vector<ChannelAssignment> assignments) : assignments_(std::move(assignments))
{}

// The first read gives the boxes their channels, as in the window; the assignments then change
// their boxes, and every changed box must pass the window's conflict rule against the others
// (so two functions can swap channels in one request). After the write the window's status step
// starts the read-back by itself.
void SbusSetOperation::OnMapRead()
{
    if (written_) {
        result_ = ReadBackChannels() == requested_ ? Result::Verified : Result::Mismatch;
        finished_ = true;
        return;
    }
    std::array<int, kChannelRowCount> boxes{};
    const std::array<std::uint8_t, kChannelRowCount> current = ReadBackChannels();
    for (std::size_t row = 0; row < kChannelRowCount; ++row)
        boxes[row] = current[row] - 1;
    for (const auto& [row, channel] : assignments_)
        boxes[row] = channel - 1;
    for (const auto& [row, channel] : assignments_) {
        if (!ChannelConflictCorrection(boxes, row, boxes[row], link_.readBackMap()))
            continue;
        for (std::size_t other = 0; other < kChannelRowCount; ++other) {
            if (other != row && boxes[other] == boxes[row])
                conflict_ = {row, other};
        }
        result_ = Result::Conflict;
        finished_ = true;
        return;
    }
    for (std::size_t row = 0; row < kChannelRowCount; ++row) {
        requested_[row] = static_cast<std::uint8_t>(boxes[row] + 1);
        link_.setOutgoingChannel(kChannelRows[row].function, requested_[row]);
    }
    link_.setCurrentCommand(ToolCommand::WriteMapLow);
    written_ = true;
}

void SbusSaveOperation::OnReceived()
{
    const StatusMessage message = link_.messageCode();
    if (link_.saveRequest() == 0 && (message == StatusMessage::SavedOk || message == StatusMessage::SaveFailed)) {
        stored_ = message == StatusMessage::SavedOk;
        finished_ = true;
    }
}

}  // namespace gimbalctl
