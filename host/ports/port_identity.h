// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial_port_table.h"

#include <string>
#include <vector>

namespace host {

// How a port is told apart from the others, whatever number the system gave it today.

// What a port list shows for an entry: its name, then the product and serial number where known,
// "ttyUSB0 – CP2102 USB to UART Bridge Controller (0001)".
std::string PortLabel(const SerialPortEntry& entry);

// The identity to remember a device by: its by-id link, else "vvvv:pppp:serial" (hexadecimal
// vendor and product), else its path.
std::string PortIdentityKey(const SerialPortEntry& entry);

// Position of the entry whose identity is key; -1 when that device is not in the table.
int FindPortByIdentity(const std::vector<SerialPortEntry>& table, const std::string& key);

// Whether what a user typed names this entry: its name, its path, its by-id link (whole or by
// file name), a virtual port's link by its file name, or "VID:PID" / "VID:PID:SERIAL" in
// hexadecimal, case-insensitively.
bool PortMatchesSpec(const SerialPortEntry& entry, const std::string& spec);

}  // namespace host
