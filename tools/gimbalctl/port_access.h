// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "port_diagnosis.h"
#include "serial_device.h"
#include "serial_port_table.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gimbalctl {

// Which port a command talks on, and what gimbalctl says about a port that cannot be used. Ports
// are judged by looking only: listing them never opens one.

struct PortChoice {
    std::optional<host::SerialPortEntry> port;
    std::string error;  // one line when nothing was chosen
};

// --port as whatever PortMatchesSpec accepts (name, device path, by-id link or its file name,
// VID:PID[:SERIAL]) among the entries of `table`, or as a device path outside it; without one,
// the only port of the table. A spec that fits several ports chooses none.
PortChoice ChoosePort(const std::vector<host::SerialPortEntry>& table, const std::string& requested);

struct PortReport {
    host::SerialPortEntry port;
    host::PortDiagnosis diagnosis;
};

// Every port of the table with what keeps it from being used, found without opening it.
std::vector<PortReport> ReportPorts();

// The state of a diagnosis as one word for --json: ok, missing, no-permission, busy, stale-lock,
// error.
std::string_view PortStateName(host::PortProblem problem);

// The diagnosis in one line, with what to do about it: "busy: held by picocom (pid 812)".
std::string PortProblemText(const host::PortDiagnosis& diagnosis);

// "cannot open ttyUSB0: " and why, for a device that OpenSerialDevice did not open.
std::string OpenFailureText(const host::SerialPortEntry& port, const host::OpenedSerialDevice& device);

}  // namespace gimbalctl
