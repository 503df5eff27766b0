// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_table.h"

#include "gimbal_view.h"

#include <algorithm>
#include <array>


namespace gimbal {

namespace {

constexpr std::uint8_t kFailureOffset = 128;

// code, button, confirmation caption and question, needs calibration_ready,
// pending, success and failure texts, command-line name
constexpr std::array<CommandEntry, 20> kCommands{{
    {1, 1012, 0, 0, false, 149, 164, 165, "run"},                       // Gimbal Run
    {2, 1013, 0, 0, false, 150, 166, 167, "stop"},                      // Gimbal Stop
    {3, 1010, 0, 0, false, 148, 168, 169, "store"},                     // Save Parameter To Flash
    {4, 1016, 200, 201, false, 151, 170, 171, "motor-calibration"},     // Motor Calibration
    {5, 1011, 204, 205, false, 153, 174, 175, "angle-calibration"},     // Gimbal Angle Calibration
    {6, 1151, 250, 251, true, 249, 247, 248, "acc-calibration"},        // Acc Advanced Calibration
    {7, 1083, 208, 209, true, 163, 178, 179, "gyro-calibration"},       // Gyro Calibration
    {8, 1154, 255, 256, true, 252, 253, 254, "gyro-advanced-calibration"},// Gyro Advanced Calibration
    {9, 1107, 0, 0, false, 155, 180, 181, "test1"},                     // Test1
    {10, 1139, 0, 0, false, 156, 182, 183, "test2"},                    // Test2
    {11, 1029, 0, 0, false, 152, 172, 173, "test3"},                    // Test3
    {17, 1048, 0, 0, false, 157, 184, 185, "photo"},                    // Photo
    {18, 1084, 0, 0, false, 158, 186, 187, "video"},                    // Video
    {19, 1086, 0, 0, false, 159, 188, 189, "zoom-in"},                  // Zoom In
    {20, 1087, 0, 0, false, 160, 190, 191, "zoom-out"},                 // Zoom Out
    {21, 1020, 0, 0, false, 161, 192, 193, "zoom-stop"},                // Zoom Stop
    {22, 1017, 0, 0, false, 162, 194, 195, "focus"},                    // Focus
    {23, 1112, 0, 0, false, 234, 237, 238, "aux1"},                     // AUX1
    {24, 1144, 0, 0, false, 235, 239, 240, "aux2"},                     // AUX2
    {25, 1061, 0, 0, false, 236, 241, 242, "aux3"},                     // AUX3
}};

constexpr int kFirstGimbalStateText = 133;  // states 0-3: texts 133-136
constexpr std::uint8_t kLastGimbalStateWithText = 3;

}  // namespace

std::span<const CommandEntry> CommandTable()
{
    return kCommands;
}

const CommandEntry* FindCommandByCode(std::uint8_t code)
{
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [code](const CommandEntry& entry) { return entry.code == code; });
    return found == kCommands.end() ? nullptr : &*found;
}

const CommandEntry* FindCommandByButton(int button)
{
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [button](const CommandEntry& entry) { return entry.button == button; });
    return found == kCommands.end() ? nullptr : &*found;
}

const CommandEntry* FindCommandByName(std::string_view name)
{
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [name](const CommandEntry& entry) { return entry.name == name; });
    return found == kCommands.end() ? nullptr : &*found;
}

std::optional<Acknowledgement> LookupAcknowledgement(std::uint8_t ack_code)
{
    if (const CommandEntry* command = FindCommandByCode(ack_code); command != nullptr)
        return Acknowledgement{command, true, command->success_text, kColourBlack};
    if (ack_code > kFailureOffset) {
        const auto code = static_cast<std::uint8_t>(ack_code - kFailureOffset);
        if (const CommandEntry* command = FindCommandByCode(code); command != nullptr)
            return Acknowledgement{command, false, command->failure_text, kColourRed};
    }
    return std::nullopt;
}

std::optional<int> GimbalStateText(std::uint8_t gimbal_state)
{
    if (gimbal_state > kLastGimbalStateWithText)
        return std::nullopt;
    return kFirstGimbalStateText + gimbal_state;
}

} // namespace gimbal
