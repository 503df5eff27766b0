// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_table.h"

#include <array>

namespace sim {

namespace {

constexpr std::array<CommandEntry, 20> kCommands{{
    {1, CommandKind::Run},
    {2, CommandKind::Stop},
    {3, CommandKind::StoreToFlash},
    {4, CommandKind::Calibration},       // motor
    {5, CommandKind::Calibration},       // gimbal angle
    {6, CommandKind::GatedCalibration},  // accelerometer
    {7, CommandKind::GatedCalibration},  // gyro
    {8, CommandKind::GatedCalibration},  // gyro, advanced
    {9, CommandKind::Acknowledge},       // test 1-3
    {10, CommandKind::Acknowledge},
    {11, CommandKind::Acknowledge},
    {17, CommandKind::Acknowledge},  // photo, video, zoom in, zoom out, zoom stop, focus
    {18, CommandKind::Acknowledge},
    {19, CommandKind::Acknowledge},
    {20, CommandKind::Acknowledge},
    {21, CommandKind::Acknowledge},
    {22, CommandKind::Acknowledge},
    {23, CommandKind::Acknowledge},  // AUX1-3
    {24, CommandKind::Acknowledge},
    {25, CommandKind::Acknowledge},
}};

}  // namespace

const CommandEntry* FindCommand(std::uint8_t code)
{
    for (const CommandEntry& entry : kCommands) {
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}

}  // namespace sim
