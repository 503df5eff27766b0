// SPDX-License-Identifier: GPL-3.0-or-later
#include "gimbal_simulator.h"

#include "boot_entry_frame.h"
#include "physical_motion.h"
#include "scripted_motion.h"

using namespace firmware;

namespace sim {

namespace {

// Routes host bytes to the simulated gimbal and queues its replies. Receive gives each byte either
// to the boot loader or to the frame scanner, which calls AnswerFrame for a complete frame. Every
// reply passes through the fault injector, where it stays until TakeDue collects it. The flag
// in_boot_loader_ decides the route and is set and cleared between bytes of the same read.
std::unique_ptr<MotionSource> MakeMotion(const MotionSettings& settings)
{
    if (settings.scripted)
        return std::make_unique<ScriptedMotion>();
    return std::make_unique<PhysicalMotion>(MakeSwayingBase(settings.base, settings.seed), settings.seed);
}

}  // namespace

// The responders take references to model_ and *motion_, so the header must keep declaring those
// two members ahead of them.
GimbalSimulator::GimbalSimulator(const SimulatorConfig& config, const FlashImage& stored, FlashStore& flash)
    : model_(stored, flash, config.failing_commands)
    , motion_(MakeMotion(config.motion))
    , gimbal_link_(model_, *motion_, config.corrupt_stored_parameter)
    , sbus_(model_, *motion_, config.sbus)
    , faults_(config.faults)
    , boot_loader_(config.boot_loader, model_)
{}

// Byte by byte, because the gimbal may change between firmware and boot loader inside one read.
void GimbalSimulator::Receive(std::span<const std::uint8_t> bytes, SimTime now)
{
    const auto send = [this, now](std::span<const std::uint8_t> reply) { faults_.Send(reply, now); };
    const HostFrameScanner::Sink answer = [this, now](HostProtocol protocol, std::span<const std::uint8_t> frame) {
        AnswerFrame(protocol, frame, now);
    };
    for (std::uint8_t byte : bytes) {
        if (in_boot_loader_ && boot_loader_.ShouldStartFirmware(now)) {
            in_boot_loader_ = false;
            // A fresh scanner, so bytes of a frame left unfinished before the boot loader ran
            // cannot join up with new ones.
            scanner_ = HostFrameScanner{};
        }
        if (in_boot_loader_)
            boot_loader_.Receive(std::span<const std::uint8_t>(&byte, 1), now, send);
        else
            scanner_.Feed(std::span<const std::uint8_t>(&byte, 1), answer);
    }
}

void GimbalSimulator::Advance(SimTime now)
{
    motion_->AdvanceTo(now, model_);
}

void GimbalSimulator::AnswerFrame(HostProtocol protocol, std::span<const std::uint8_t> frame, SimTime now)
{
    // Up to the frame with what held before it; its command and parameters act from here on.
    Advance(now);
    if (protocol == HostProtocol::SbusTool) {
        faults_.Send(sbus_.Answer(frame, now), now);
        return;
    }
    faults_.Send(gimbal_link_.Answer(frame, now), now);
    if (IsEnterBootLoaderFrame(frame)) {
        // This runs inside scanner_.Feed, so only the flag changes here and the scanner is
        // replaced later, in Receive. The reply is already queued by now.
        in_boot_loader_ = true;
        boot_loader_.Enter(now);
    }
}

void GimbalSimulator::TakeDue(SimTime now, std::vector<std::uint8_t>& out)
{
    faults_.TakeDue(now, out);
}

std::optional<SimTime> GimbalSimulator::NextDue() const
{
    return faults_.NextDue();
}

void GimbalSimulator::DiscardQueuedAnswers()
{
    faults_.Discard();
}

}  // namespace sim
