// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sbus_link.h"
#include "sbus_protocol.h"
#include "status_hold.h"

#include <cstdint>

namespace sbus {

// The window's own state for the status field and the loading of the channel boxes.
struct TickFlags {
    bool loadPending = false;         // copy the read-back map into the boxes on this tick
    bool boxLoadArmed = true;         // the box load may run; conflicts are corrected silently
    bool firstSaveHintShown = false;  // the save hint after a reset has been replaced once
    // The message shown and the green ticks it has stood (in place of a counter that ran over all
    // messages, which let an outcome stand for as little as one tick).
    StatusHold messageHold;
};

// Status step of a green tick: picks the message to show and does what its code asks for
// (start the read-back after an upload, arm the box load after a read).
StatusMessage RunStatusMessage(SbusLink& link, TickFlags& flags);

// Box-load step of a green tick: true when the boxes must be loaded from the read-back map now.
// The caller loads them and then clears boxLoadArmed.
bool TakeBoxLoad(TickFlags& flags);

// The flags' part of the reset on every tick that finds the link down. An outcome held before
// the link went down is not shown again when it returns.
void ResetTickFlags(TickFlags& flags);

}  // namespace sbus
