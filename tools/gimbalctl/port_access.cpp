// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_access.h"

#include "port_identity.h"

#include <algorithm>
#include <array>
#include <cstring>

using namespace host;

namespace gimbalctl {

namespace {

// Chooses the serial port a command talks on and puts into words why a port cannot be used.
// ChoosePort works on the table it is given, by the requested name or, without one, by there being
// a single candidate. ReportPorts lists the ports afresh and pairs each with a diagnosis;
// PortStateName reduces a diagnosis to one word and PortProblemText makes a line of it.
// OpenFailureText uses that line when an open failed without naming a step.
struct ProblemName {
    PortProblem problem;
    std::string_view name;
};

// The words are what --json readers compare with, so changing one changes the output format. The
// array's size is written out and has to grow with a new row.
constexpr std::array<ProblemName, 7> kProblemNames{{
    {PortProblem::None, "ok"},
    {PortProblem::Missing, "missing"},
    {PortProblem::NoPermission, "no-permission"},
    {PortProblem::Busy, "busy"},
    {PortProblem::StaleLock, "stale-lock"},
    {PortProblem::BadLock, "bad-lock"},
    {PortProblem::Failed, "error"},
}};

}  // namespace

PortChoice ChoosePort(const std::vector<SerialPortEntry>& table, const std::string& requested)
{
    if (requested.empty()) {
        // The system's own ports (its console, a UART with no chip) are used only when named.
        std::vector<const SerialPortEntry*> candidates;
        // Ports passed over are noted here and mentioned if no candidate remains, so the user sees
        // why a port that is plainly there was not taken.
        std::string set_aside;
        for (const SerialPortEntry& entry : table) {
            if (MayChooseByDefault(entry))
                candidates.push_back(&entry);
            else
                set_aside += "; " + entry.name + " is left alone (" + PortNoteText(entry.note) + ")";
        }
        // The candidates point into table, and the chosen entry is copied into the result, so the
        // choice does not depend on the table living on.
        if (candidates.size() == 1)
            return {*candidates.front(), {}};
        if (candidates.empty())
            return {std::nullopt, "no serial port found; connect the gimbal or give --port PATH" + set_aside};
        std::string names;
        for (const SerialPortEntry* entry : candidates)
            names += (names.empty() ? "" : ", ") + entry->name;
        return {std::nullopt, "several ports (" + names + "); choose one with --port"};
    }
    // A named port is matched against the whole table, without MayChooseByDefault, so a port that
    // is otherwise left alone can be used by asking for it. The request is not empty from here on,
    // which the look at its first character below relies on.
    std::vector<const SerialPortEntry*> matches;
    for (const SerialPortEntry& entry : table) {
        if (PortMatchesSpec(entry, requested))
            matches.push_back(&entry);
    }
    if (matches.size() == 1)
        return {*matches.front(), {}};
    // Several matches end the search before the test for a leading '/', so an ambiguous request is
    // not opened as a path. Full labels are shown because the request itself did not tell the
    // ports apart.
    if (matches.size() > 1) {
        std::string labels;
        for (const SerialPortEntry* entry : matches)
            labels += (labels.empty() ? "" : "; ") + PortLabel(*entry);
        return {std::nullopt, "\"" + requested + "\" fits several ports (" + labels + "); give the device name"};
    }
    // A device the table does not list (a tty of its own kind, a link elsewhere) is opened as given.
    if (requested.front() == '/')
        return {SerialPortEntry{requested, requested, {}, {}, {}, {}, {}}, {}};
    return {std::nullopt, "no port named \"" + requested + "\"; see 'gimbalctl ports'"};
}

std::vector<PortReport> ReportPorts()
{
    std::vector<PortReport> reports;
    for (const SerialPortEntry& entry : ListSerialPorts())
        reports.push_back({entry, LookAtPort(entry.devicePath)});
    return reports;
}

std::string_view PortStateName(PortProblem problem)
{
    const auto found = std::find_if(kProblemNames.begin(), kProblemNames.end(),
                                    [problem](const ProblemName& row) { return row.problem == problem; });
    // A problem without a row in the table reads "error", the same word as Failed.
    return found == kProblemNames.end() ? "error" : found->name;
}

std::string PortProblemText(const PortDiagnosis& diagnosis)
{
    const std::string state(PortStateName(diagnosis.problem));
    switch (diagnosis.problem) {
    case PortProblem::None:
        return state;
    case PortProblem::Missing:
        return "missing: no such device (unplugged?)";
    case PortProblem::NoPermission:
        // Joining root's group is no answer; the administrator has to grant access then.
        if (diagnosis.group.empty() || diagnosis.group == "root")
            return "no permission: ask the administrator for access to the device";
        return "no permission: add yourself to the group " + diagnosis.group + " (sudo usermod -aG " + diagnosis.group +
               " $USER) and log in again";
    case PortProblem::Busy:
        // The holder may be unknown; the text then says just that another program has the port.
        return diagnosis.holder.empty() ? "busy: another program holds it" : "busy: held by " + diagnosis.holder;
    case PortProblem::StaleLock:
        return "stale lock " + diagnosis.lockFile + " left by " + diagnosis.lockOwner + ": remove it with sudo rm " +
               diagnosis.lockFile;
    case PortProblem::BadLock:
        return "bad lock " + diagnosis.lockFile + " (" + LockFaultText(diagnosis.lockFault) + ") of " +
               diagnosis.lockOwner + ": remove it with sudo rm " + diagnosis.lockFile;
    case PortProblem::Failed:
        // Failed shares the text below the switch, which relies on the system's error number
        // instead of a known cause.
        break;
    }
    // An empty call leaves out the middle part. With call "open" and error EACCES the line is
    // "error: open failed: Permission denied", without a call "error: Permission denied".
    return state + ": " + (diagnosis.call[0] != '\0' ? std::string(diagnosis.call) + " failed: " : std::string()) +
           std::strerror(diagnosis.error);
}

std::string OpenFailureText(const SerialPortEntry& port, const OpenedSerialDevice& device)
{
    // A named step is reported with its own error and no diagnosis is made. With a null
    // failed_step the path and the error go to DiagnoseOpenFailure, which can lead to advice such
    // as joining a group.
    const std::string reason = device.failed_step != nullptr
                                   ? std::string(device.failed_step) + " failed: " + std::strerror(device.error)
                                   : PortProblemText(DiagnoseOpenFailure(port.devicePath, device.error));
    return "cannot open " + port.name + ": " + reason;
}

}  // namespace gimbalctl
