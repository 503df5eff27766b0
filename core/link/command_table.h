// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace gimbal {

// One operating command: its code in byte 2 of the host frame, the button that issues it, the
// confirmation it asks for, whether it needs the gimbal's calibration-ready flag, and the three
// status texts (numbers of the text table).
struct CommandEntry {
    std::uint8_t code = 0;
    int button = 0;                // control number in the main dialog
    int confirm_caption_text = 0;  // 0: no confirmation box
    int confirm_question_text = 0;
    bool needs_calibration_ready = false;
    int pending_text = 0;   // shown in black when the command is issued
    int success_text = 0;   // acknowledgement equal to the code, in black
    int failure_text = 0;   // acknowledgement of code + 128, in red
    std::string_view name;  // how the command line names it
};

// The twenty operating commands in code order.
std::span<const CommandEntry> CommandTable();

const CommandEntry* FindCommandByCode(std::uint8_t code);
const CommandEntry* FindCommandByButton(int button);
const CommandEntry* FindCommandByName(std::string_view name);

// What an acknowledgement byte means: the command it answers, the text and its colour.
struct Acknowledgement {
    const CommandEntry* command = nullptr;
    bool succeeded = false;
    int text_number = 0;
    std::uint32_t colour = 0;
};

// A code of the table acknowledges success, the code + 128 failure; every other byte is no
// acknowledgement at all.
std::optional<Acknowledgement> LookupAcknowledgement(std::uint8_t ack_code);

// Text number for a gimbal state byte; states without a text give no value.
std::optional<int> GimbalStateText(std::uint8_t gimbal_state);

}  // namespace gimbal
