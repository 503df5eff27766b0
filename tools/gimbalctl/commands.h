// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "command_line.h"
#include "exit_status.h"
#include "line_loop.h"
#include "line_session.h"

#include <string>

namespace gimbalctl {

// The subcommands: each takes the checked command line and returns the exit status.
ExitStatus RunPorts(const Invocation& invocation);
ExitStatus RunParamsGet(const Invocation& invocation);
ExitStatus RunParamsSet(const Invocation& invocation);
ExitStatus RunParamsDiff(const Invocation& invocation);
ExitStatus RunParamsList(const Invocation& invocation);
ExitStatus RunCommand(const Invocation& invocation);
ExitStatus RunMonitor(const Invocation& invocation);
ExitStatus RunSbus(const Invocation& invocation);
ExitStatus RunUpgrade(const Invocation& invocation);

// One line on standard error, "gimbalctl: " first; returns `status`.
ExitStatus Complain(ExitStatus status, const std::string& message);

// Opens the chosen port, runs the session on it within the time-out (no write waits longer
// either) and closes it again. Any outcome but Finished has been reported on standard error,
// except an interrupt, which says nothing; its exit status is in *failure.
bool RunOnPort(const Invocation& invocation, LineSession& session, ExitStatus* failure, bool without_limit = false,
               const std::function<void()>& after_step = {});

}  // namespace gimbalctl
