// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial_lock_file.h"

#include <string>

namespace host {

// Why a serial port cannot be used, found by looking only: the device node, its permissions,
// the lock file, the flock table and /proc. The port is never opened, so another program's
// line keeps its settings, its queued data and its modem lines.

enum class PortProblem {
    None,          // nothing in the way that looking can see
    Missing,       // no such device (unplugged, or a link whose target has gone)
    NoPermission,  // this user may not open it; group names the group to join
    Busy,          // another program holds it; holder names it when known
    StaleLock,     // a lock file left by an ended program that this user cannot remove
    BadLock,       // a lock file that is no lock (a FIFO, a link, a huge file, a planted one)
    Failed,        // the open failed for another reason; error holds it
};

struct PortDiagnosis {
    PortProblem problem = PortProblem::None;
    std::string group;                      // NoPermission: the device's group (dialout on Debian, uucp elsewhere)
    std::string holder;                     // Busy: "picocom (pid 812)", or empty when nobody can be named
    std::string lockFile;                   // Busy by lock file, StaleLock, BadLock: its path
    std::string lockOwner;                  // StaleLock, BadLock: the user who owns the lock file
    LockFault lockFault = LockFault::None;  // BadLock: what is wrong with it
    int error = 0;                          // Failed: errno of the call that failed
    const char* call = "";                  // Failed: that call, in Linux words ("open", "stat")
};

// What is wrong with a bad lock, in English words for the command line ("a FIFO").
const char* LockFaultText(LockFault fault);

// Whether the port at devicePath can be used, judged without opening it (nor its lock file,
// unless that is a regular file of a sane size), and without waiting.
PortDiagnosis LookAtPort(const std::string& devicePath);

// Why opening devicePath failed with errno error (as OpenSerialDevice reports it), with the
// holder or the group found by looking.
PortDiagnosis DiagnoseOpenFailure(const std::string& devicePath, int error);

// Processes other than this one that have the device open, as "picocom (pid 812)", joined by
// ", "; only those whose open files this user may see.
std::string ProcessesHolding(const std::string& devicePath);

}  // namespace host
