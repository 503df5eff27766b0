// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial_port_table.h"

#include <string>
#include <vector>

namespace host {

// Where a device that left the system is now. A board with native USB leaves the bus when it
// restarts (into its boot loader, say) and comes back, often under another name, and sometimes
// with another product id or serial number.
//
// The one rule for "the same device", for every wait for a device to come back.
enum class SameDevice {
    ByIdentity,                  // a cable pulled and plugged in again: the device itself
    ByIdentityOrTheOneNewcomer,  // a boot-loader hand-over: also the single new port
};

// `before` is a table taken while the device was still there, `now` a table taken since, and
// `identity` the device's PortIdentityKey. The device is the entry of `now` with that identity;
// failing that, during a hand-over, the one entry of `now` whose identity `before` does not hold,
// when there is exactly one (the rule of the Arduino IDE and PX4's uploader: two newcomers could
// be anything). Returns its position in `now`, or -1 while the device has not come back.
int FindReturnedPort(const std::vector<SerialPortEntry>& before, const std::vector<SerialPortEntry>& now,
                     const std::string& identity, SameDevice rule);

}  // namespace host
