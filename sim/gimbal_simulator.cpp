#include "gimbal_simulator.h"

GimbalSimulator::GimbalSimulator(const SimulatorConfig& config, const FlashImage& stored, FlashStore& flash)
    : model_(stored, flash, config.failing_commands),
      gimbal_link_(model_),
      sbus_(model_),
      faults_(config.faults)
{
}

void GimbalSimulator::Receive(std::span<const std::uint8_t> bytes, SimTime now)
{
    scanner_.Feed(bytes, [this, now](HostProtocol protocol, std::span<const std::uint8_t> frame) {
        if (protocol == HostProtocol::GimbalLink)
            faults_.Send(gimbal_link_.Answer(frame, now), now);
        else
            faults_.Send(sbus_.Answer(frame, now), now);
    });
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
