// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base_motion.h"
#include "boot_loader.h"
#include "fault_injector.h"
#include "flash_image.h"
#include "gimbal_link_responder.h"
#include "gimbal_model.h"
#include "host_frame_scanner.h"
#include "motion_source.h"
#include "sbus_responder.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace sim {

struct MotionSettings {
    bool scripted = false;  // the fixed curves instead of the physical model
    BaseMotionSettings base;
    std::uint64_t seed = 1;  // of the sway and the sensors' noise
};

struct SimulatorConfig {
    FaultSettings faults;
    std::bitset<256> failing_commands;  // acknowledged with code + 128
    BootLoaderSettings boot_loader;
    std::optional<std::size_t> corrupt_stored_parameter;  // index into ParameterSlots()
    SbusSettings sbus;
    MotionSettings motion;
};

// The whole simulated gimbal, without any I/O or clock: received bytes and the time go in,
// the bytes to send come out. While the firmware runs, each valid host frame of either protocol
// gets one answer; the request to enter the boot loader is answered like any frame, and then the
// boot loader has the line until it starts the firmware again. The gimbal's motion moves on in
// simulated time to each moment it is told of.
class GimbalSimulator {
public:
    GimbalSimulator(const SimulatorConfig& config, const FlashImage& stored, FlashStore& flash);

    void Receive(std::span<const std::uint8_t> bytes, SimTime now);

    // Appends the answer bytes that are due at `now` (after the line faults) to `out`.
    void TakeDue(SimTime now, std::vector<std::uint8_t>& out);

    // When the next queued answer falls due; nothing when none is queued.
    std::optional<SimTime> NextDue() const;

    // Drops answers not sent yet: nobody is listening.
    void DiscardQueuedAnswers();

    bool InBootLoader() const { return in_boot_loader_; }

    // Moves the motion on to `now`. Answers do so themselves; between them, a caller keeps the
    // stretch to catch up on short.
    void Advance(SimTime now);

    // The channel map in force, written or not yet stored.
    const ChannelMap& Channels() const { return model_.Channels(); }

private:
    void AnswerFrame(HostProtocol protocol, std::span<const std::uint8_t> frame, SimTime now);

    GimbalModel model_;
    std::unique_ptr<MotionSource> motion_;
    GimbalLinkResponder gimbal_link_;
    SbusResponder sbus_;
    HostFrameScanner scanner_;
    FaultInjector faults_;
    BootLoader boot_loader_;
    bool in_boot_loader_ = false;
};

}  // namespace sim
