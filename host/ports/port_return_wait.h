// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial_device.h"
#include "serial_port_table.h"

#include <chrono>
#include <string>
#include <vector>

namespace host {

// Waits for a serial device that has left the system to come back, and opens it. A board with
// native USB leaves the bus when it restarts into its boot loader and comes back, often under
// another name.
//
// Threads: any thread that may block (not a window's); it waits on its own PortWatch.

inline constexpr std::chrono::milliseconds kPortReturnPollInterval{100};

// How long a device that left while a transfer runs is looked for before the transfer fails.
inline constexpr std::chrono::milliseconds kPortReturnPatience{5000};

enum class PortReturnOutcome {
    Returned,  // found and opened
    Gone,      // not back, or never ready to open, within the time allowed
    Stopped,   // the stop event was set
};

struct ReturnedPort {
    PortReturnOutcome outcome = PortReturnOutcome::Gone;
    OpenedSerialDevice device;           // open when Returned
    SerialPortEntry entry;               // where the device is now
    std::vector<SerialPortEntry> table;  // the table it was found in
};

// Waits for the device of a boot-loader hand-over (FindReturnedPort with `before`, a table from
// before it left, its identity key and SameDevice::ByIdentityOrTheOneNewcomer) as the port watch
// sees ports come, and opens it for exclusive use once it is there and opens: a device just back
// may not be ready yet (its permissions still being set, another program probing it), and is
// tried again every kPortReturnPollInterval. Gives up when `patience` has passed; wakes at once
// when stop_event (an eventfd or pipe) becomes readable.
ReturnedPort AwaitPortReturn(const std::vector<SerialPortEntry>& before, const std::string& identity, int stop_event,
                             std::chrono::milliseconds patience);

}  // namespace host
