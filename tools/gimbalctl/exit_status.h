// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

namespace gimbalctl {

// The exit statuses gimbalctl promises to scripts; --help and the man page list the same.
enum class ExitStatus : int {
    Ok = 0,
    Differs = 1,        // params diff: the gimbal's values differ from the file
    Usage = 2,          // wrong command line
    PortUnusable = 3,   // no port, or the port cannot be opened
    NoAnswer = 4,       // the gimbal did not finish in time
    FileError = 5,      // a file cannot be read or written, or holds no parameters or an
                        // incomplete set (params set without --partial)
    GimbalFailed = 6,   // a failure acknowledgement, a read-back that differs, a failed upgrade
    Refused = 7,        // refused by a rule before anything was sent: a channel conflict,
                        // calibration conditions not satisfied, a parameter not given that the
                        // gimbal holds outside its range (it would go back limited)
    Interrupted = 130,  // SIGINT, SIGTERM or SIGHUP: the port was closed and its lock released
                        // (130 as a shell reports Ctrl-C)
};

struct ExitStatusInfo {
    ExitStatus status;
    std::string_view meaning;
};

std::span<const ExitStatusInfo> ExitStatusTable();

inline int ExitCode(ExitStatus status)
{
    return static_cast<int>(status);
}

}  // namespace gimbalctl
