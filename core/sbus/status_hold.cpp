// SPDX-License-Identifier: GPL-3.0-or-later
#include "status_hold.h"

namespace sbus {

namespace {

// Keeps an outcome message in the status field for kOutcomeHoldTicks ticks, with the message shown
// and its age kept in the caller's StatusHold between calls.
bool IsOutcome(StatusMessage message)
{
    return message != StatusMessage::ConnectionNormal && message != StatusMessage::SaveHint;
}

}  // namespace

StatusMessage HoldStatus(SbusLink& link, StatusHold& hold, StatusMessage selected)
{
    StatusMessage shown = selected;
    if (shown == StatusMessage::ConnectionNormal && IsOutcome(hold.shown) && hold.ticks < kOutcomeHoldTicks)
        shown = hold.shown;
    if (shown != hold.shown) {
        hold.shown = shown;
        hold.ticks = 0;
    }
    // The increment stops at 40, so the link's code is cleared once per outcome, on its 40th tick.
    if (IsOutcome(shown) && hold.ticks < kOutcomeHoldTicks && ++hold.ticks == kOutcomeHoldTicks)
        link.clearMessageCode();
    return shown;
}

}  // namespace sbus
