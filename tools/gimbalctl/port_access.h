// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial_port_table.h"

#include <optional>
#include <string>
#include <vector>

namespace gimbalctl {

// Which port a command talks on, and what is wrong with the ports that cannot be opened.

struct PortChoice {
    std::optional<host::SerialPortEntry> port;
    std::string error;  // one line when nothing was chosen
};

// --port as a device path or as the name the port table shows; without one, the only port of
// the table.
PortChoice ChoosePort(const std::string& requested);

enum class PortState { Usable, NoPermission, Busy, Gone, Failed };

struct PortReport {
    host::SerialPortEntry port;
    PortState state = PortState::Usable;
    std::string detail;  // what to do, or who holds the port
};

// Tries every port of the table once, the way the programs open them, and closes it again.
std::vector<PortReport> ReportPorts();

// The one-line reason an open failed (errno of OpenSerialDevice), with the state it means.
PortReport DescribeOpenFailure(const host::SerialPortEntry& port, int error);

const char* PortStateName(PortState state);

}  // namespace gimbalctl
