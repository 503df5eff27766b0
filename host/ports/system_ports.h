// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace host {

// Ports that belong to the system rather than to a device the user plugged in, found by looking
// at the kernel's records (never by opening the port): the kernel's console, and a built-in UART
// with no chip behind it. They are listed with a note, never chosen for the user, and opened only
// when the user insists.
enum class PortNote {
    None,
    SystemConsole,  // /sys/class/tty/NAME/console reads Y, or /proc/consoles names it
    NoDevice,       // /sys/class/tty/NAME/type reads 0: the UART driver found no chip
};

// Where the system is looked at: "/" normally. Tests name a folder laid out like the system
// (sys/class/tty/NAME/..., proc/consoles, dev/NAME) in GIMBAL_TEST_SYSTEM_ROOT; the port table
// then lists the ports recorded there in place of the system's. It only ever changes what this
// user's own process sees.
std::string PortSystemRoot();

// The note of the port named `name` (ttyS0) under the root.
PortNote LookUpPortNote(const std::string& root, const std::string& name);

// The note as the command line shows it ("system console", "no device"); empty for None.
const char* PortNoteText(PortNote note);

}  // namespace host
