// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_return_wait.h"

#include "port_return.h"
#include "port_watch.h"

#include <algorithm>

namespace host {

// Each turn waits for a change of the port table or for look_again, then searches the current
// table and tries to open what it finds. Failed opens count against `patience` too.
ReturnedPort AwaitPortReturn(const std::vector<SerialPortEntry>& before, const std::string& identity, int stop_event,
                             std::chrono::milliseconds patience)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + patience;
    PortWatch watch;
    ReturnedPort back;
    // The first look waits a moment: it gives the system time to remove the device that left.
    Clock::time_point look_again = Clock::now() + kPortReturnPollInterval;
    for (;;) {
        const PortWatch::Wait waited = watch.WaitForChange(stop_event, std::min(end, look_again));
        if (waited == PortWatch::Wait::Stopped) {
            back.outcome = PortReturnOutcome::Stopped;
            return back;
        }
        // A timeout may mean only that look_again has passed, so the clock decides. The outcome is
        // still its default, Gone.
        if (Clock::now() >= end)
            return back;
        // With no port to retry, only a table change, the stop event or `end` needs to wake the
        // loop.
        look_again = Clock::time_point::max();
        const std::vector<SerialPortEntry>& now = watch.Ports();
        const int position = FindReturnedPort(before, now, identity, SameDevice::ByIdentityOrTheOneNewcomer);
        if (position < 0)
            continue;
        const SerialPortEntry& entry = now[static_cast<std::size_t>(position)];
        OpenedSerialDevice device = OpenSerialDevice(entry.devicePath.c_str());
        if (device.descriptor < 0) {
            // A device can become ready without the table changing, so the next try is timed.
            look_again = Clock::now() + kPortReturnPollInterval;
            continue;
        }
        back.outcome = PortReturnOutcome::Returned;
        back.device = std::move(device);
        back.entry = entry;
        back.table = now;
        return back;
    }
}

}  // namespace host
