// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "directory_change_watch.h"
#include "serial_port_table.h"

#include <functional>
#include <string>
#include <vector>

// The ports for the list, cheap enough to ask for on every tick. The system's ports are
// enumerated again only when the device directory has changed, and on the next few questions
// after that, because the system's device records can lag a moment behind the device node
// (a removed adapter stays enumerable until its records go). The virtual ports are listed on
// every question: a link whose pseudo-terminal has gone leaves no trace in their directory.
//
// Window thread only.
class PortListSource {
public:
    using Entries = std::vector<host::SerialPortEntry>;
    using Enumerator = std::function<Entries()>;

    // Questions after a change on which the system's ports are enumerated again.
    static constexpr int kSettleQuestions = 20;

    PortListSource(const std::string& deviceDirectory, Enumerator systemPorts, Enumerator virtualPorts);

    // The system's ports, then the virtual ports. The first question always enumerates both.
    Entries Ports();

private:
    DirectoryChangeWatch device_watch_;
    Enumerator system_ports_;
    Enumerator virtual_ports_;
    Entries system_entries_;
    int questions_to_enumerate_ = 1;
};
