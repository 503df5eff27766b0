// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_table.h"

#include "control_ids.h"
#include "gimbal_view.h"
#include "text_ids.h"

#include <algorithm>
#include <array>

using namespace texts;

namespace gimbal {

namespace {

// Holds the fixed table of operating commands and answers every lookup from it, so a button, a
// command-line name and a received acknowledgement byte all lead to the same entry. The three
// finders scan the table from the front and return a pointer into it, or null when nothing
// matches. Acknowledgements build on the code finder: the byte is tried as a code first, then
// again with this offset taken off. That works because the codes stay at 25 or below, so success
// bytes and failure bytes cannot overlap. New entries must keep codes unique, nonzero and below
// 128.
constexpr std::uint8_t kFailureOffset = 128;

// code, button, confirmation caption and question, needs calibration_ready,
// pending, success and failure texts, command-line name
constexpr std::array<CommandEntry, 20> kCommands{{
    {1, IDC_GIMBAL_RUN_BUTTON, 0, 0, false, IDS_SENDING_GIMBAL_RUN, IDS_GIMBAL_RUN_OK, IDS_GIMBAL_RUN_FAILED, "run"},
    {2, IDC_GIMBAL_STOP_BUTTON, 0, 0, false, IDS_SENDING_GIMBAL_STOP, IDS_GIMBAL_STOP_OK, IDS_GIMBAL_STOP_FAILED,
     "stop"},
    {3, IDC_SAVE_TO_FLASH_BUTTON, 0, 0, false, IDS_SAVING_TO_FLASH, IDS_SAVE_TO_FLASH_OK, IDS_SAVE_TO_FLASH_FAILED,
     "store"},
    {4, IDC_MOTOR_CALIBRATION_BUTTON, IDS_MOTOR_CALIBRATION_CAPTION, IDS_MOTOR_CALIBRATION_QUESTION, false,
     IDS_MOTOR_CALIBRATION_RUNNING, IDS_MOTOR_CALIBRATION_OK, IDS_MOTOR_CALIBRATION_FAILED, "motor-calibration"},
    {5, IDC_GIMBAL_ANGLE_CALIBRATION_BUTTON, IDS_GIMBAL_ANGLE_CALIBRATION_CAPTION,
     IDS_GIMBAL_ANGLE_CALIBRATION_QUESTION, false, IDS_GIMBAL_ANGLE_CALIBRATION_RUNNING,
     IDS_GIMBAL_ANGLE_CALIBRATION_OK, IDS_GIMBAL_ANGLE_CALIBRATION_FAILED, "angle-calibration"},
    {6, IDC_ACC_ADVANCED_CALIBRATION_BUTTON, IDS_ACC_ADVANCED_CALIBRATION_CAPTION,
     IDS_ACC_ADVANCED_CALIBRATION_QUESTION, true, IDS_ACC_ADVANCED_CALIBRATION_RUNNING, IDS_ACC_ADVANCED_CALIBRATION_OK,
     IDS_ACC_ADVANCED_CALIBRATION_FAILED, "acc-calibration"},
    {7, IDC_GYRO_CALIBRATION_BUTTON, IDS_GYRO_CALIBRATION_CAPTION, IDS_GYRO_CALIBRATION_QUESTION, true,
     IDS_GYRO_CALIBRATION_RUNNING, IDS_GYRO_CALIBRATION_OK, IDS_GYRO_CALIBRATION_FAILED, "gyro-calibration"},
    {8, IDC_GYRO_ADVANCED_CALIBRATION_BUTTON, IDS_GYRO_ADVANCED_CALIBRATION_CAPTION,
     IDS_GYRO_ADVANCED_CALIBRATION_QUESTION, true, IDS_GYRO_ADVANCED_CALIBRATION_RUNNING,
     IDS_GYRO_ADVANCED_CALIBRATION_OK, IDS_GYRO_ADVANCED_CALIBRATION_FAILED, "gyro-advanced-calibration"},
    {9, IDC_TEST1_BUTTON, 0, 0, false, IDS_SENDING_TEST1, IDS_TEST1_OK, IDS_TEST1_FAILED, "test1"},
    {10, IDC_TEST2_BUTTON, 0, 0, false, IDS_SENDING_TEST2, IDS_TEST2_OK, IDS_TEST2_FAILED, "test2"},
    {11, IDC_TEST3_BUTTON, 0, 0, false, IDS_SENDING_TEST3, IDS_TEST3_OK, IDS_TEST3_FAILED, "test3"},
    {17, IDC_CAMERA_PHOTO_BUTTON, 0, 0, false, IDS_SENDING_CAMERA_PHOTO, IDS_CAMERA_PHOTO_OK, IDS_CAMERA_PHOTO_FAILED,
     "photo"},
    {18, IDC_CAMERA_VIDEO_BUTTON, 0, 0, false, IDS_SENDING_CAMERA_VIDEO, IDS_CAMERA_VIDEO_OK, IDS_CAMERA_VIDEO_FAILED,
     "video"},
    {19, IDC_CAMERA_ZOOM_IN_BUTTON, 0, 0, false, IDS_SENDING_CAMERA_ZOOM_IN, IDS_CAMERA_ZOOM_IN_OK,
     IDS_CAMERA_ZOOM_IN_FAILED, "zoom-in"},
    {20, IDC_CAMERA_ZOOM_OUT_BUTTON, 0, 0, false, IDS_SENDING_CAMERA_ZOOM_OUT, IDS_CAMERA_ZOOM_OUT_OK,
     IDS_CAMERA_ZOOM_OUT_FAILED, "zoom-out"},
    {21, IDC_CAMERA_ZOOM_STOP_BUTTON, 0, 0, false, IDS_SENDING_CAMERA_ZOOM_STOP, IDS_CAMERA_ZOOM_STOP_OK,
     IDS_CAMERA_ZOOM_STOP_FAILED, "zoom-stop"},
    {22, IDC_CAMERA_FOCUS_BUTTON, 0, 0, false, IDS_SENDING_CAMERA_FOCUS, IDS_CAMERA_FOCUS_OK, IDS_CAMERA_FOCUS_FAILED,
     "focus"},
    {23, IDC_CAMERA_AUX1_BUTTON, 0, 0, false, IDS_SENDING_CAMERA_AUX1, IDS_CAMERA_AUX1_OK, IDS_CAMERA_AUX1_FAILED,
     "aux1"},
    {24, IDC_CAMERA_AUX2_BUTTON, 0, 0, false, IDS_SENDING_CAMERA_AUX2, IDS_CAMERA_AUX2_OK, IDS_CAMERA_AUX2_FAILED,
     "aux2"},
    {25, IDC_CAMERA_AUX3_BUTTON, 0, 0, false, IDS_SENDING_CAMERA_AUX3, IDS_CAMERA_AUX3_OK, IDS_CAMERA_AUX3_FAILED,
     "aux3"},
}};

// Gimbal states 0-3; the others have no text.
constexpr std::array<int, 4> kGimbalStateTexts{IDS_GIMBAL_INITIALIZING, IDS_GIMBAL_RUNNING, IDS_GIMBAL_STOPPED,
                                               IDS_GIMBAL_PAUSED};

}  // namespace

// The span views a constant with static storage, so it and pointers to its entries stay valid for
// the whole run.
std::span<const CommandEntry> CommandTable()
{
    return kCommands;
}

// Codes have gaps (12 to 16 are unassigned), so the code cannot serve as an index and the entries
// are searched. Code 0, the idle value of the command byte, has no entry and gives null.
const CommandEntry* FindCommandByCode(std::uint8_t code)
{
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [code](const CommandEntry& entry) { return entry.code == code; });
    return found == kCommands.end() ? nullptr : &*found;
}

// Returns the first entry with this control number, so two commands sharing a button would hide
// the later one.
const CommandEntry* FindCommandByButton(int button)
{
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [button](const CommandEntry& entry) { return entry.button == button; });
    return found == kCommands.end() ? nullptr : &*found;
}

// The comparison is exact, including case: "zoom-in" is found, "Zoom-In" and an empty name give
// null.
const CommandEntry* FindCommandByName(std::string_view name)
{
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [name](const CommandEntry& entry) { return entry.name == name; });
    return found == kCommands.end() ? nullptr : &*found;
}

std::optional<Acknowledgement> LookupAcknowledgement(std::uint8_t ack_code)
{
    // A plain code means success: 2 yields the stop command with its success text in black.
    if (const CommandEntry* command = FindCommandByCode(ack_code); command != nullptr)
        return Acknowledgement{command, true, command->success_text, kColourBlack};
    // The strict comparison keeps 128 out, which would otherwise reduce to code 0, and guarantees
    // that the subtraction below stays positive.
    if (ack_code > kFailureOffset) {
        // For example 145 becomes 17, the photo command, reported as failed; 140 becomes 12, which
        // has no entry, and falls through to no value.
        const auto code = static_cast<std::uint8_t>(ack_code - kFailureOffset);
        if (const CommandEntry* command = FindCommandByCode(code); command != nullptr)
            return Acknowledgement{command, false, command->failure_text, kColourRed};
    }
    return std::nullopt;
}

std::optional<int> GimbalStateText(std::uint8_t gimbal_state)
{
    // The check must precede the indexing: states 0 to 3 have texts, while 4 and above would read
    // past the array.
    if (gimbal_state >= kGimbalStateTexts.size())
        return std::nullopt;
    return kGimbalStateTexts[gimbal_state];
}

}  // namespace gimbal
