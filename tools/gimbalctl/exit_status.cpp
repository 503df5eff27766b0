// SPDX-License-Identifier: GPL-3.0-or-later
#include "exit_status.h"

#include <array>

namespace gimbalctl {

namespace {

constexpr std::array<ExitStatusInfo, 9> kExitStatuses{{
    {ExitStatus::Ok, "success"},
    {ExitStatus::Differs, "params diff found parameters that differ"},
    {ExitStatus::Usage, "wrong command line"},
    {ExitStatus::PortUnusable, "no port given or found, or the port cannot be opened"},
    {ExitStatus::NoAnswer, "the gimbal did not answer, or the port took no bytes, in time (--timeout)"},
    {ExitStatus::FileError,
     "a file cannot be read or written, or params set finds no parameters in it or an incomplete set"},
    {ExitStatus::GimbalFailed, "the gimbal reported a failure, a read-back differs, or the upgrade failed"},
    {ExitStatus::Refused, "refused before sending: channel conflict, calibration conditions not satisfied, a "
                          "parameter not given that the gimbal holds outside its range"},
    {ExitStatus::Interrupted, "interrupted by SIGINT, SIGTERM or SIGHUP; the port was closed first"},
}};

}  // namespace

std::span<const ExitStatusInfo> ExitStatusTable()
{
    // The array has static storage, so the returned span stays valid for the whole run.
    return kExitStatuses;
}

}  // namespace gimbalctl
