// SPDX-License-Identifier: GPL-3.0-or-later
#include "loader_session.h"

#include "boot_entry_frame.h"
#include "boot_messages.h"

#include <algorithm>

namespace firmware {

namespace {

// Drives the host side of a firmware upgrade without touching a port or a clock: callers pass in
// received bytes and the time, and get back bytes to send and notifications to show. The stages
// run Hello, Erase, Blocks, Finish, Finished, with one stored request awaiting its reply. Begin
// sends the first, Receive leads decoded replies through Handle to the next request or the end,
// and Tick repeats a request whose reply is overdue. Once the stage is Finished, replies and ticks
// have no effect.
std::vector<std::uint8_t> Request(BootRequest type, std::span<const std::uint8_t> payload = {})
{
    return EncodeBootPacket(BootDirection::FromHost, static_cast<std::uint8_t>(type), payload);
}

// Hello, 0x01, is answered with type 0x81.
std::uint8_t ReplyType(BootRequest request)
{
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(request) | kBootReplyFlag);
}

}  // namespace

// The payload is copied, so the caller's image may go afterwards. The header's payload_length has
// to match the payload and must not be 0, as ReportProgress divides by it.
LoaderSession::LoaderSession(const CahfHeader& header, std::span<const std::uint8_t> payload)
    : header_(header)
    , payload_(payload.begin(), payload.end())
{}

// Both the request to enter the boot loader and the hello: the running firmware takes the first,
// a boot loader the second.
LoaderOutput LoaderSession::Begin(LoaderTime now)
{
    LoaderOutput out;
    started_ = true;
    std::vector<std::uint8_t> request;
    const auto enter = MakeEnterBootLoaderFrame();
    request.insert(request.end(), enter.begin(), enter.end());
    const auto hello = Request(BootRequest::Hello);
    request.insert(request.end(), hello.begin(), hello.end());
    // Both parts form one stored request, so a repeat sends the entry frame again together with
    // the hello.
    SendRequest(Stage::Hello, kHelloTiming, std::move(request), now, out);
    return out;
}

LoaderOutput LoaderSession::Receive(std::span<const std::uint8_t> bytes, LoaderTime now)
{
    LoaderOutput out;
    decoder_.Feed(bytes, [&](std::uint8_t type, std::span<const std::uint8_t> payload) {
        // Tested for each packet, because one call can decode several and an earlier one may have
        // ended the session.
        if (stage_ != Stage::Finished)
            Handle(type, payload, now, out);
    });
    return out;
}

LoaderOutput LoaderSession::Tick(LoaderTime now)
{
    LoaderOutput out;
    const auto deadline = Deadline();
    if (!deadline || now < *deadline)
        return out;
    SendAgain(now, out);
    return out;
}

std::vector<std::uint8_t> LoaderSession::Stop()
{
    // Before Begin and after the end there is nothing to abort, so no packet is returned.
    if (stage_ == Stage::Finished || !started_) {
        stage_ = Stage::Finished;
        return {};
    }
    stage_ = Stage::Finished;
    return Request(BootRequest::Abort);
}

LoaderOutput LoaderSession::LineLost()
{
    LoaderOutput out;
    if (stage_ != Stage::Finished)
        End(kNoticeStepError, out);
    return out;
}

LoaderOutput LoaderSession::LineReplaced(LoaderTime now)
{
    LoaderOutput out;
    if (stage_ == Stage::Finished)
        return out;
    // Half a packet from the old line must not be joined to bytes from the new one. The repeat
    // below counts as an attempt, so a replaced line can also end the session.
    decoder_.Reset();
    SendAgain(now, out);
    return out;
}

std::optional<LoaderTime> LoaderSession::Deadline() const
{
    if (stage_ == Stage::Finished)
        return std::nullopt;
    return sent_at_ + timing_.reply_timeout;
}

void LoaderSession::Handle(std::uint8_t type, std::span<const std::uint8_t> payload, LoaderTime now, LoaderOutput& out)
{
    if (stage_ == Stage::Hello && type == ReplyType(BootRequest::Hello))
        HandleHello(payload, now, out);
    else if ((stage_ == Stage::Erase && type == ReplyType(BootRequest::Erase)) ||
             (stage_ == Stage::Blocks && type == ReplyType(BootRequest::Block)) ||
             (stage_ == Stage::Finish && type == ReplyType(BootRequest::Finish)))
        HandleStatus(payload, now, out);
    // Anything else is a late reply to a request already settled.
}

void LoaderSession::HandleHello(std::span<const std::uint8_t> payload, LoaderTime now, LoaderOutput& out)
{
    const auto hello = DecodeHelloReply(payload);
    if (!hello || hello->status != BootStatus::Ok || hello->protocol_version != kBootProtocolVersion ||
        hello->block_size != kBootBlockSize) {
        End(kNoticeStepError, out);
        return;
    }
    // Stored before the comparison, so that a device type error already carries the gimbal's own
    // type.
    gimbal_device_type_ = hello->device_type;
    if (hello->device_type != header_.device_type) {
        End(kNoticeDeviceTypeError, out);
        return;
    }
    // Settled before the erase request goes out, so an image that does not fit erases nothing.
    if (hello->capacity < header_.payload_length) {
        End(kNoticeStepError, out);
        return;
    }
    const EraseRequest erase{header_.device_type, header_.firmware_version, header_.payload_length,
                             header_.payload_crc};
    SendRequest(Stage::Erase, kEraseTiming, Request(BootRequest::Erase, EncodeEraseRequest(erase)), now, out);
}

void LoaderSession::HandleStatus(std::span<const std::uint8_t> payload, LoaderTime now, LoaderOutput& out)
{
    const auto reply = DecodeStatusReply(payload);
    if (!reply) {
        End(kNoticeStepError, out);
        return;
    }
    // Stands ahead of the status tests, so a reply about another block is ignored even when it
    // reports an error.
    if (stage_ == Stage::Blocks && reply->detail != block_)
        return;  // the late acknowledgement of a block sent again
    if (reply->status == BootStatus::WrongDevice) {
        End(kNoticeDeviceTypeError, out);
        return;
    }
    if (reply->status != BootStatus::Ok) {
        End(kNoticeStepError, out);
        return;
    }
    switch (stage_) {
    case Stage::Erase:
        ReportProgress(out);
        SendBlock(now, out);
        break;
    case Stage::Blocks:
        // The cap is for a short last block: with 600 bytes, blocks 0, 1 and 2 acknowledge 256,
        // 512 and 600, where 3 * 256 would give 768.
        acknowledged_ = std::min<std::uint32_t>(header_.payload_length, (block_ + 1) * kBootBlockSize);
        ReportProgress(out);
        // Has to precede SendBlock, which picks its data by block_.
        ++block_;
        if (acknowledged_ < header_.payload_length)
            SendBlock(now, out);
        else
            SendRequest(Stage::Finish, kFinishTiming, Request(BootRequest::Finish), now, out);
        break;
    case Stage::Finish:
        // An Ok status is not enough here: the CRC that the boot loader computed must also equal
        // the one in the image header.
        End(reply->detail == header_.payload_crc ? kNoticeUpgradeOk : kNoticeStepError, out);
        break;
    case Stage::Hello:
    case Stage::Finished:
        break;
    }
}

void LoaderSession::SendRequest(Stage stage, RequestTiming timing, std::vector<std::uint8_t> request, LoaderTime now,
                                LoaderOutput& out)
{
    stage_ = stage;
    timing_ = timing;
    request_ = std::move(request);
    sent_at_ = now;
    // The first sending counts, so timing_.attempts is the total number of sendings, not of
    // repeats.
    attempts_ = 1;
    out.send.insert(out.send.end(), request_.begin(), request_.end());
}

void LoaderSession::SendAgain(LoaderTime now, LoaderOutput& out)
{
    if (attempts_ >= timing_.attempts) {
        End(kNoticeStepError, out);
        return;
    }
    ++attempts_;
    sent_at_ = now;
    // Assigning loses nothing, as Tick and LineReplaced both pass a fresh output.
    out.send = request_;
}

void LoaderSession::SendBlock(LoaderTime now, LoaderOutput& out)
{
    // Called only while bytes remain, so the offset lies inside the payload. With 600 bytes, block
    // 2 starts at 512 and is 88 bytes long.
    const std::size_t offset = static_cast<std::size_t>(block_) * kBootBlockSize;
    const std::size_t length = std::min<std::size_t>(kBootBlockSize, payload_.size() - offset);
    const std::span<const std::uint8_t> data(payload_.data() + offset, length);
    // An image of at most kCahfMaxPayloadLength has 4096 blocks, so the number fits 16 bits.
    const auto number = static_cast<std::uint16_t>(block_);
    SendRequest(Stage::Blocks, kBlockTiming, Request(BootRequest::Block, EncodeBlockRequest(number, data)), now, out);
}

void LoaderSession::ReportProgress(LoaderOutput& out)
{
    // Rounds down: 512 of 600 bytes give 85, and 100 appears only when the last byte is
    // acknowledged.
    const auto percent =
        static_cast<std::int32_t>(static_cast<std::uint64_t>(acknowledged_) * 100 / header_.payload_length);
    // Only a rise is reported, so a large image brings one notification per whole percent rather
    // than one per block.
    if (percent <= reported_percent_)
        return;
    reported_percent_ = percent;
    LoaderNotification progress = Notification(kNoticeProgress);
    progress.upgrade_percent = percent;
    out.notifications.push_back(progress);
}

void LoaderSession::End(std::int32_t notice_kind, LoaderOutput& out)
{
    stage_ = Stage::Finished;
    out.notifications.push_back(Notification(notice_kind));
}

LoaderNotification LoaderSession::Notification(std::int32_t notice_kind) const
{
    LoaderNotification notification;
    notification.notice_kind = notice_kind;
    notification.bytes_acknowledged = static_cast<std::int32_t>(acknowledged_);
    notification.bytes_total = static_cast<std::int32_t>(header_.payload_length);
    notification.image_device_type = header_.device_type;
    notification.gimbal_device_type = gimbal_device_type_;
    notification.firmware_version = header_.firmware_version;
    // A negative value means that no percentage has been reported yet, and goes out as 0.
    notification.upgrade_percent = reported_percent_ < 0 ? 0 : reported_percent_;
    return notification;
}

}  // namespace firmware
