// SPDX-License-Identifier: GPL-3.0-or-later
// gimbalctl: the gimbal from the command line. Parses the command line and hands over to the
// subcommand; every failure ends in one line on standard error and a documented exit status.
#include "commands.h"
#include "interrupt_signals.h"
#include "licence_notice.h"

#include <iostream>
#include <span>

using namespace about;
using namespace gimbalctl;

int main(int argc, char** argv)
{
    const ParsedCommandLine parsed = ParseCommandLine(
        std::span<const char* const>(const_cast<const char* const*>(argv) + 1, static_cast<std::size_t>(argc - 1)));
    if (!parsed.invocation)
        return ExitCode(Complain(ExitStatus::Usage, parsed.error));
    const Invocation& invocation = *parsed.invocation;
    if (invocation.version) {
        std::cout << VersionNotice("gimbalctl");
        return ExitCode(ExitStatus::Ok);
    }
    if (invocation.help || invocation.command == "help") {
        const std::string topic =
            invocation.command == "help" && !invocation.operands.empty()
                ? invocation.operands[0] + (invocation.operands.size() > 1 ? " " + invocation.operands[1] : "")
                : invocation.command;
        std::cout << HelpText(topic);
        return ExitCode(ExitStatus::Ok);
    }
    // Before any port is opened: a command that a signal ends closes its port and releases its
    // lock on the way out.
    CatchInterruptSignals();
    const std::string& command = invocation.command;
    ExitStatus status = ExitStatus::Ok;
    if (command == "ports")
        status = RunPorts(invocation);
    else if (command == "params get")
        status = RunParamsGet(invocation);
    else if (command == "params set")
        status = RunParamsSet(invocation);
    else if (command == "params diff")
        status = RunParamsDiff(invocation);
    else if (command == "params list")
        status = RunParamsList(invocation);
    else if (command == "command")
        status = RunCommand(invocation);
    else if (command == "monitor")
        status = RunMonitor(invocation);
    else if (command == "upgrade")
        status = RunUpgrade(invocation);
    else
        status = RunSbus(invocation);
    return ExitCode(InterruptArrived() ? ExitStatus::Interrupted : status);
}
