// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "temporary_folder.h"

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

// One call that a program made on a watched serial device, as the recorder logged it:
// "ioctl /dev/pts/5 TIOCSSERIAL -> -1 ENOTTY".
struct PortCall {
    std::string call;    // open (any variant), close, ioctl, tcgetattr, tcsetattr, tcflush, tcdrain, tcsendbreak, flock
    std::string path;    // the device's real path: one opened through a link is logged as the link's target
    std::string detail;  // open's flags ("flags=0x802"), the ioctl request, the queue, the lock, the action; or empty
    long result = 0;
    std::string error;  // the errno name ("ENOTTY") when the call failed

    bool operator==(const PortCall&) const = default;
};
// The call as its log line, for test failure messages.
void PrintTo(const PortCall& call, std::ostream* out);

// Position of the first call of that kind in calls, with exactly that detail when one is given;
// -1 when there is none.
long FirstCallIndex(const std::vector<PortCall>& calls, const std::string& call, const std::string& detail = {});

// What programs started with Environment() do to the watched devices: every open of one (by its
// name or through a link; not O_PATH, stat or access, which only look), and every ioctl, termios
// call, flock and close on a descriptor that an open or a copy of it gave. A program passes the
// recorder on to the programs it executes along with its environment.
class PortCallLog {
public:
    explicit PortCallLog(std::vector<std::string> devices);

    // The entries to add to ChildSetup::environment: the recorder preloaded, the devices to watch
    // and the log to write; under AddressSanitizer also leave for the recorder to come before
    // the sanitizer's runtime.
    std::vector<std::pair<std::string, std::string>> Environment() const;

    // Every call logged so far, in order.
    std::vector<PortCall> Calls() const;
    // Those on one device, named as given to the constructor or by its real path.
    std::vector<PortCall> CallsOn(const std::string& device) const;
    // Whether `call` was made on the device; with a detail, only such a call ("TIOCMBIS").
    bool Any(const std::string& call, const std::string& device, const std::string& detail = {}) const;
    // The log as written, for failure messages.
    std::string Text() const;

private:
    std::vector<std::string> devices_;
    TemporaryFolder folder_{"port-calls"};
    std::string log_;
};
