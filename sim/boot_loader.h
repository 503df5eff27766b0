// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "boot_messages.h"
#include "boot_packet.h"
#include "gimbal_model.h"
#include "sim_time.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace sim {

struct BootLoaderSettings {
    std::uint16_t device_type = 1;            // what the hello reports; images for others are refused
    std::optional<std::uint16_t> fail_block;  // the acknowledgement of this block is lost once
    bool dead = false;                        // stops answering half-way through the blocks
};

// The gimbal's boot loader, without any I/O or clock: packets in, replies out. It writes the new
// image to a staging area and leaves the running image alone until the whole new image has been
// received and its CRC-32 checked; only then does the commit (the version recorded in flash, the
// last write) make it the one that starts. Anything short of that leaves the old image in place.
class BootLoader {
public:
    using Send = std::function<void(std::span<const std::uint8_t>)>;

    static constexpr std::uint32_t kCapacity = 1024 * 1024;
    // After a commit, the restart waits until no packet has come for this long, so that a host
    // that lost the finish reply and asks again is answered by the boot loader, not the firmware.
    static constexpr SimTime kRestartDelay = std::chrono::seconds{1};
    // With no packet for this long, the boot loader gives up and starts the image it has.
    static constexpr SimTime kIdleTimeout = std::chrono::seconds{10};

    BootLoader(const BootLoaderSettings& settings, GimbalModel& model);

    // The gimbal has just restarted into the boot loader.
    void Enter(SimTime now);

    void Receive(std::span<const std::uint8_t> bytes, SimTime now, const Send& send);

    // True once the boot loader wants to start the firmware (after a commit, an abort or the idle
    // time-out); never while dead.
    bool ShouldStartFirmware(SimTime now) const;

private:
    enum class Stage {
        Idle,       // nothing erased
        Receiving,  // erased, blocks coming
        Committed,  // new image verified and recorded; restarting soon
    };

    void Handle(std::uint8_t type, std::span<const std::uint8_t> payload, SimTime now, const Send& send);
    std::optional<firmware::StatusReply> HandleErase(std::span<const std::uint8_t> payload);
    std::optional<firmware::StatusReply> HandleBlock(std::span<const std::uint8_t> payload);
    firmware::StatusReply HandleFinish();
    std::uint32_t BlockCount() const;

    BootLoaderSettings settings_;
    GimbalModel& model_;
    firmware::BootPacketDecoder decoder_{firmware::BootDirection::FromHost};
    Stage stage_ = Stage::Idle;
    firmware::EraseRequest image_;
    std::vector<std::uint8_t> staging_;
    std::uint32_t next_block_ = 0;
    SimTime last_packet_{0};
    bool aborted_ = false;
    bool fail_block_used_ = false;
    bool silent_ = false;
};

}  // namespace sim
