// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system_ports.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

// One entry of the system's serial-port table, with what the system knows of the device behind
// it. Built-in UARTs and virtual ports have no USB facts; everything that is not known is empty.
struct SerialPortEntry {
    std::string name;          // what the port list shows: "ttyUSB0", or a virtual port's link path
    std::string devicePath;    // what to open: "/dev/ttyUSB0", or the link path
    std::string byIdPath;      // the device's /dev/serial/by-id link, which outlives renumbering
    std::string description;   // the USB product, else its manufacturer
    std::string serialNumber;  // the USB serial number
    std::optional<std::uint16_t> vendorId;
    std::optional<std::uint16_t> productId;
    PortNote note = PortNote::None;  // the system's own port: its console, or a UART with no chip

    bool operator==(const SerialPortEntry&) const = default;
};

// The system's serial devices (by device name) and the virtual ports (by full link path),
// sorted case-insensitively as text. A port's number is 1 + its position; 0 means no port.
// Nothing is opened: the facts come from the system's device records, which also give the
// system's own ports their note.
std::vector<SerialPortEntry> ListSerialPorts();

// The two halves of the table, unsorted: the system's devices in the order the system lists
// them, with what it knows of each (costly: every terminal device is walked), and the virtual
// ports (one small directory listing).
std::vector<SerialPortEntry> ListSystemSerialPorts();
std::vector<SerialPortEntry> ListVirtualSerialPorts();

// Device path of port number portNumber in a fresh table; empty for 0 or a number beyond it.
std::string SerialPortDevicePath(int portNumber);

// Whether the port may be chosen for the user (preselected, chosen by default, connected to
// again by itself): not the system's own.
bool MayChooseByDefault(const SerialPortEntry& entry);

// Gives each entry the link in byIdDirectory (normally /dev/serial/by-id) that resolves to its
// device, where there is one.
void AttachByIdPaths(std::vector<SerialPortEntry>& table, const std::string& byIdDirectory);

}  // namespace host
