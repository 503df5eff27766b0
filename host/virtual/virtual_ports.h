// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace host {

// Virtual serial ports: links to pseudo-terminals (gimbal-sim, a socat or ser2net bridge) that
// both programs offer beside the system's serial devices.

// $XDG_RUNTIME_DIR/gimbal-ports, or /tmp/gimbal-ports-<uid> when XDG_RUNTIME_DIR is not set.
std::string VirtualPortDirectory();

// Full paths of the entries of the directory that lead to a character device, sorted by name.
// Empty when the directory is missing, not owned by this user, or writable by others: somebody
// else must not be able to slip a device into our port list.
std::vector<std::string> ListVirtualPorts();

// Creates the directory (mode 0700) when missing. False, with the reason in *error, when it
// cannot be created or is not safe to use as ListVirtualPorts requires.
bool EnsureVirtualPortDirectory(std::string* error);

}  // namespace host
