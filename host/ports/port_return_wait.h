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
// Threads: any thread that may block (not a window's); it polls the port table itself.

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

// Looks for the device in a fresh port table every kPortReturnPollInterval (FindReturnedPort with
// `before`, a table from before it left, and its identity key) and opens it for exclusive use
// once it is there and opens: a device just back may not be ready yet (its permissions still
// being set, another program probing it). Gives up when `patience` has passed; wakes at once
// when stop_event (an eventfd or pipe) becomes readable.
ReturnedPort AwaitPortReturn(const std::vector<SerialPortEntry>& before, const std::string& identity, int stop_event,
                             std::chrono::milliseconds patience);

}  // namespace host
