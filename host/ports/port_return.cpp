// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_return.h"

#include "port_identity.h"

namespace host {

// The remembered identity wins: newcomers are looked for only when it is absent from `now` and the
// rule allows them.
int FindReturnedPort(const std::vector<SerialPortEntry>& before, const std::vector<SerialPortEntry>& now,
                     const std::string& identity, SameDevice rule)
{
    const int same = FindPortByIdentity(now, identity);
    if (same >= 0 || rule == SameDevice::ByIdentity)
        return same;
    int newcomer = -1;
    for (std::size_t position = 0; position < now.size(); ++position) {
        if (FindPortByIdentity(before, PortIdentityKey(now[position])) >= 0)
            continue;
        // A second newcomer ends the search, since keeping the first would be a guess.
        if (newcomer >= 0)
            return -1;
        newcomer = static_cast<int>(position);
    }
    return newcomer;
}

}  // namespace host
