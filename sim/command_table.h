// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace sim {

// What the gimbal does with each operating command code of the configuration program.
enum class CommandKind {
    Run,
    Stop,
    StoreToFlash,
    Calibration,       // runs for a while, acknowledged when it ends
    GatedCalibration,  // as Calibration, but refused until the sensors are ready
    Acknowledge,       // camera, auxiliary and test commands: nothing to simulate beyond the ack
};

struct CommandEntry {
    std::uint8_t code;
    CommandKind kind;
};

// The entry of a command code; nullptr for 0 (no command) and for codes the gimbal does not know.
const CommandEntry* FindCommand(std::uint8_t code);

// Acknowledgement byte for a failed command: the code plus 128.
inline constexpr std::uint8_t kFailedFlag = 0x80;

}  // namespace sim
