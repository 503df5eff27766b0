// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gimbalctl {

// What the user asked for, after checking the command line.
struct Invocation {
    std::string command;                // "ports", "params get", ..., "upgrade", "help"
    std::vector<std::string> operands;  // FILE, KEY, key=value, NAME, IMAGE, function=channel, ...
    bool help = false;                  // --help: show the command's help and do nothing else
    bool version = false;               // --version: show the version and licence, nothing else
    // Common options.
    std::string port;  // --port PORT, as PortMatchesSpec takes it; empty: the only port present
    bool json = false;
    std::chrono::milliseconds timeout{10000};
    // Options of single commands.
    std::string output;                  // params get -o FILE
    bool store = false;                  // params set --store
    bool partial = false;                // params set --partial
    bool offline = false;                // params list --offline
    double rate = 10.0;                  // monitor --rate HZ
    std::string csv;                     // monitor --csv FILE
    std::optional<std::uint64_t> count;  // monitor --count N
    bool wide = false;                   // monitor --wide
};

struct ParsedCommandLine {
    std::optional<Invocation> invocation;  // nothing when the command line is wrong
    std::string error;                     // one line, for standard error
};

// The arguments after the program name, git style: a command (two words for params and sbus),
// its operands and options in any order; values follow their option or come after '='.
ParsedCommandLine ParseCommandLine(std::span<const char* const> arguments);

// The help of a command ("params set"), of a command group ("params"), or of the whole program
// (empty or "help"), with the exit statuses.
std::string HelpText(const std::string& command);

}  // namespace gimbalctl
