// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim_time.h"

#include <optional>
#include <string>

namespace sim {

struct PresenceSettings {
    std::optional<SimTime> vanish_after;  // once, this long after the start
    SimTime return_after = std::chrono::seconds{1};
    bool reenumerate_on_boot = false;
    SimTime reenumerate_pause = std::chrono::milliseconds{300};
};

// When the simulator's port is there and under which name. It may vanish once at a set time and
// come back under the same name after `return_after`, as a USB serial adapter pulled out and put
// back while the gimbal behind it runs on. It may also vanish each time the gimbal restarts into
// its boot loader and come back after `reenumerate_pause` as NAME-boot, as a board with its own
// USB port enumerates anew under another number; it keeps that name when the firmware starts
// again. A timed vanishing due while the port is away happens once it is back. Fed the time and
// the boot-loader entries by the edge, which closes and opens the port as told. No clock.
class PortPresence {
public:
    enum class Change {
        None,
        Vanish,  // close the port and remove its link
        Return,  // open a new port and link it under Name()
    };

    PortPresence(const PresenceSettings& settings, std::string name);

    // The gimbal has just entered its boot loader; true when the port vanishes for it, so the
    // bytes that follow on the line are not taken any more.
    bool BootLoaderEntered();

    // What the port must do at `now`; the edge carries it out before it asks again.
    Change Due(SimTime now);

    // When Due next asks for a change; nothing when none is planned.
    std::optional<SimTime> NextChange() const;

    // The name the port has, or comes back under.
    const std::string& Name() const { return name_; }

private:
    bool Present() const { return !return_at_.has_value(); }

    PresenceSettings settings_;
    std::string boot_name_;
    std::string name_;
    std::optional<SimTime> return_at_;  // set while the port is away
    bool vanished_once_ = false;
    bool boot_entered_ = false;
};

}  // namespace sim
