// SPDX-License-Identifier: GPL-3.0-or-later
#include "tick_steps.h"

namespace sbus {

// Turns the link's message code into the status to show and decides when the boxes are loaded:
// RunStatusMessage raises loadPending, TakeBoxLoad consumes it, and ResetTickFlags drops it.
StatusMessage RunStatusMessage(SbusLink& link, TickFlags& flags)
{
    const StatusMessage code = link.messageCode();
    StatusMessage shown = code <= StatusMessage::SaveFailed ? code : StatusMessage::ConnectionNormal;
    if (code == StatusMessage::UploadComplete)
        link.setCurrentCommand(ToolCommand::ReadMapLow);
    // Tests the code before the first hint is hidden below, so the first read after a reset still
    // loads the boxes.
    if (code == StatusMessage::SaveHint) {
        flags.loadPending = true;
        flags.boxLoadArmed = true;
    }

    // The read that follows a connection or a lost link has changed nothing worth saving.
    if (!flags.firstSaveHintShown && shown == StatusMessage::SaveHint) {
        shown = StatusMessage::ConnectionNormal;
        link.clearMessageCode();
        flags.firstSaveHintShown = true;
    }

    return HoldStatus(link, flags.messageHold, shown);
}

bool TakeBoxLoad(TickFlags& flags)
{
    if (!flags.loadPending)
        return false;
    flags.loadPending = false;
    return flags.boxLoadArmed;
}

// Leaves boxLoadArmed as it was.
void ResetTickFlags(TickFlags& flags)
{
    flags.loadPending = false;
    flags.firstSaveHintShown = false;
    flags.messageHold = {};
}

}  // namespace sbus
