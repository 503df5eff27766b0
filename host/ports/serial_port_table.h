// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace host {

// One entry of the system's serial-port table.
struct SerialPortEntry {
    std::string name;        // what the port list shows: "ttyUSB0", or a virtual port's link path
    std::string devicePath;  // what to open: "/dev/ttyUSB0", or the link path
};

// The system's serial devices (by device name) and the virtual ports (by full link path),
// sorted case-insensitively as text. A port's number is 1 + its position; 0 means no port.
std::vector<SerialPortEntry> ListSerialPorts();

// Device path of port number portNumber in a fresh table; empty for 0 or a number beyond it.
std::string SerialPortDevicePath(int portNumber);

}  // namespace host
