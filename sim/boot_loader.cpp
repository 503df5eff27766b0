// SPDX-License-Identifier: GPL-3.0-or-later
#include "boot_loader.h"

#include "crc32.h"

#include <algorithm>

using namespace checks;
using namespace firmware;

namespace sim {

// Plays the device's side of a firmware update. Receive feeds bytes to the decoder, and Handle
// answers each complete packet. An update runs Erase, then the blocks in order, then Finish;
// stage_ tracks it while staging_ gathers the image, and only the version number passes to model_
// once length and CRC fit. Time comes in solely through the now arguments, so the caller has to
// ask ShouldStartFirmware to learn when the session is over.
BootLoader::BootLoader(const BootLoaderSettings& settings, GimbalModel& model) : settings_(settings), model_(model)
{}

// Starts a session and its idle timeout. silent_ and fail_block_used_ are left alone, so a device
// that went dead stays mute and the one lost acknowledgement is not repeated in a later session.
void BootLoader::Enter(SimTime now)
{
    decoder_.Reset();
    stage_ = Stage::Idle;
    staging_.clear();
    next_block_ = 0;
    last_packet_ = now;
    aborted_ = false;
}

void BootLoader::Receive(std::span<const std::uint8_t> bytes, SimTime now, const Send& send)
{
    decoder_.Feed(bytes, [&](std::uint8_t type, std::span<const std::uint8_t> payload) {
        // Tested for each packet, because an earlier packet in the same bytes may have silenced
        // the device.
        if (!silent_)
            Handle(type, payload, now, send);
    });
}

bool BootLoader::ShouldStartFirmware(SimTime now) const
{
    if (silent_)
        return false;
    if (aborted_)
        return true;
    // Counted from the last packet, so a Finish repeated because its reply was lost can still be
    // answered, and puts off the restart.
    if (stage_ == Stage::Committed && now >= last_packet_ + kRestartDelay)
        return true;
    return now >= last_packet_ + kIdleTimeout;
}

void BootLoader::Handle(std::uint8_t type, std::span<const std::uint8_t> payload, SimTime now, const Send& send)
{
    // Even a packet of unknown type, which gets no reply, puts off the timeouts.
    last_packet_ = now;
    const auto reply_type = static_cast<std::uint8_t>(type | kBootReplyFlag);
    auto reply = [&](const std::vector<std::uint8_t>& reply_payload) {
        send(EncodeBootPacket(BootDirection::FromBootLoader, reply_type, reply_payload));
    };
    // Stays empty when no reply is to go out: for an unknown type, or when HandleBlock withholds
    // an acknowledgement.
    std::optional<StatusReply> status;
    switch (static_cast<BootRequest>(type)) {
    case BootRequest::Hello:
        reply(EncodeHelloReply(HelloReply{BootStatus::Ok, kBootProtocolVersion, settings_.device_type, kBootBlockSize,
                                          kCapacity, model_.FirmwareVersion()}));
        return;
    case BootRequest::Erase:
        status = HandleErase(payload);
        break;
    case BootRequest::Block:
        status = HandleBlock(payload);
        break;
    case BootRequest::Finish:
        status = HandleFinish();
        break;
    case BootRequest::Abort:
        aborted_ = true;
        status = StatusReply{};
        break;
    }
    if (status)
        reply(EncodeStatusReply(*status));
}

// Identity and size are checked before anything is erased; the erase touches only the staging
// area, never the image that starts now.
std::optional<StatusReply> BootLoader::HandleErase(std::span<const std::uint8_t> payload)
{
    const auto request = DecodeEraseRequest(payload);
    if (!request)
        return StatusReply{BootStatus::BadImage, 0};
    if (request->device_type != settings_.device_type)
        return StatusReply{BootStatus::WrongDevice, settings_.device_type};
    if (request->image_length == 0 || request->image_length > kCapacity || request->firmware_version == 0)
        return StatusReply{BootStatus::BadImage, 0};
    // A valid Erase starts over from any stage, even Committed; a refused one has left the
    // transfer under way untouched.
    image_ = *request;
    staging_.clear();
    next_block_ = 0;
    stage_ = Stage::Receiving;
    return StatusReply{};
}

// A block is taken once, in order. The block just taken may come again when its acknowledgement
// was lost: it is acknowledged again if its data is the same.
std::optional<StatusReply> BootLoader::HandleBlock(std::span<const std::uint8_t> payload)
{
    if (stage_ != Stage::Receiving)
        return StatusReply{BootStatus::WrongState, 0};
    const auto block = DecodeBlockRequest(payload);
    if (!block)
        return StatusReply{BootStatus::BadBlock, 0};
    const std::uint32_t number = block->number;
    if (number >= BlockCount())
        return StatusReply{BootStatus::OutOfOrder, number};
    const std::size_t offset = static_cast<std::size_t>(number) * kBootBlockSize;
    // Only the last block may be shorter: with blocks of 256 bytes, an image of 600 has 600 - 512
    // = 88 in block 2. The subtraction cannot wrap, as number is below BlockCount().
    const std::size_t length = std::min<std::size_t>(kBootBlockSize, image_.image_length - offset);
    if (block->data.size() != length)
        return StatusReply{BootStatus::BadBlock, number};
    if (number + 1 == next_block_) {
        const auto stored = staging_.begin() + static_cast<std::ptrdiff_t>(offset);
        const bool same = std::equal(block->data.begin(), block->data.end(), stored);
        return StatusReply{same ? BootStatus::Ok : BootStatus::BadBlock, number};
    }
    if (number != next_block_)
        return StatusReply{BootStatus::OutOfOrder, number};
    staging_.insert(staging_.end(), block->data.begin(), block->data.end());
    ++next_block_;
    // With ten blocks, 0 to 4 are acknowledged; block 5 is stored, but neither it nor anything
    // later gets a reply.
    if (settings_.dead && number >= BlockCount() / 2) {
        silent_ = true;
        return std::nullopt;
    }
    // The block is already stored, so when it is sent again it takes the repeat path above and
    // gets Ok.
    if (settings_.fail_block == number && !fail_block_used_) {
        fail_block_used_ = true;
        return std::nullopt;
    }
    return StatusReply{BootStatus::Ok, number};
}

// Verifies the whole image, then commits it; asked again after the commit, answers the same.
StatusReply BootLoader::HandleFinish()
{
    if (stage_ == Stage::Committed)
        return StatusReply{BootStatus::Ok, image_.image_crc};
    if (stage_ != Stage::Receiving)
        return StatusReply{BootStatus::WrongState, 0};
    const std::uint32_t crc = Crc32(staging_);
    // A Finish that comes before the last block fails on the length. Either mismatch drops the
    // image, and a new Erase is needed.
    if (staging_.size() != image_.image_length || crc != image_.image_crc) {
        stage_ = Stage::Idle;
        staging_.clear();
        return StatusReply{BootStatus::CheckFailed, crc};
    }
    // On failure the stage stays Receiving and the image is kept, so Finish can be asked again.
    if (!model_.CommitFirmware(image_.firmware_version))
        return StatusReply{BootStatus::FlashFailed, crc};
    stage_ = Stage::Committed;
    return StatusReply{BootStatus::Ok, crc};
}

std::uint32_t BootLoader::BlockCount() const
{
    // Rounds up: with blocks of 256 bytes, 600 gives 855 / 256 = 3 and 512 gives 767 / 256 = 2.
    return (image_.image_length + kBootBlockSize - 1) / kBootBlockSize;
}

}  // namespace sim
