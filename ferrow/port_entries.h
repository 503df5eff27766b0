// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial_port_table.h"

#include <vector>

// The ports the list offers come in two halves: the system's serial ports, in the order Qt
// enumerates them, with what the system knows of each device (product, serial number, by-id
// link), then the virtual ports (links to pseudo-terminals) under their full path. Nothing is
// opened. The system's ports are costly to enumerate (Qt walks every terminal device the system
// knows); the virtual ports are one small directory listing.
std::vector<host::SerialPortEntry> SystemPortEntries();
std::vector<host::SerialPortEntry> VirtualPortEntries();

// Whether two lists name the same ports with the same facts, in the same order.
bool SamePortEntries(const std::vector<host::SerialPortEntry>& left, const std::vector<host::SerialPortEntry>& right);
