// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gimbal_simulator.h"
#include "port_presence.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sim {

struct SimOptions {
    std::string port_name = "gimbal-sim";  // link name in the virtual-port directory
    std::string device_path;               // a real serial device instead of a pseudo-terminal
    std::string flash_path;                // where stored parameters live between runs
    std::uint32_t baud = 0;                // bits per second of the paced line; 0: not paced
    PresenceSettings presence;
    SimulatorConfig simulator;
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    std::optional<SimOptions> options;  // nothing when the command line is wrong
    std::string error;
};

// The arguments after the program name. Values follow their option as the next argument or
// after '='; a next argument that starts with "--" is an option, not a value. A later value of
// the same option replaces an earlier one, except --fail, which adds. Options that only make sense
// beside another, or that exclude one, are refused.
ParsedOptions ParseSimOptions(std::span<const char* const> arguments);

// The --help text, ending in the licence line.
std::string SimUsage();

}  // namespace sim
