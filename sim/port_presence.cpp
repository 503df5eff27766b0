// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_presence.h"

#include <utility>

namespace sim {

// Decides when the port goes and comes back from the times passed in; a set return_at_ is what
// marks it as away. BootLoaderEntered only notes the request, Due makes the change and updates the
// state, and NextChange predicts it without altering anything. A boot request goes ahead of a
// timed vanishing.
PortPresence::PortPresence(const PresenceSettings& settings, std::string name)
    : settings_(settings)
    , boot_name_(name + "-boot")
    , name_(std::move(name))
{}

bool PortPresence::BootLoaderEntered()
{
    boot_entered_ = settings_.reenumerate_on_boot && Present();
    return boot_entered_;
}

PortPresence::Change PortPresence::Due(SimTime now)
{
    if (!Present()) {
        if (now < *return_at_)
            return Change::None;
        return_at_.reset();
        return Change::Return;
    }
    if (boot_entered_) {
        boot_entered_ = false;
        name_ = boot_name_;
        return_at_ = now + settings_.reenumerate_pause;
        return Change::Vanish;
    }
    if (settings_.vanish_after && !vanished_once_ && now >= *settings_.vanish_after) {
        vanished_once_ = true;
        return_at_ = now + settings_.return_after;
        return Change::Vanish;
    }
    return Change::None;
}

std::optional<SimTime> PortPresence::NextChange() const
{
    if (!Present())
        return return_at_;
    // Zero is never later than the current time, so the caller turns to Due at once.
    if (boot_entered_)
        return SimTime{0};
    if (settings_.vanish_after && !vanished_once_)
        return settings_.vanish_after;
    return std::nullopt;
}

}  // namespace sim
