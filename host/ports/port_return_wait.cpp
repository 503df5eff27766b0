// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_return_wait.h"

#include "port_return.h"

#include <algorithm>
#include <poll.h>

namespace host {

// Repeats one round until the device is open, the stop event fires or the time is up: wait, list
// the ports, look for the device, try to open it. A device that is missing or does not open yet
// leads back to the wait. The result starts as Gone, and its device, entry and table are filled in
// only after a successful open.
ReturnedPort AwaitPortReturn(const std::vector<SerialPortEntry>& before, const std::string& identity, int stop_event,
                             std::chrono::milliseconds patience)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + patience;
    ReturnedPort back;
    for (;;) {
        // Rounded up, so that a last fraction of a millisecond still counts as time left.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0)
            return back;
        // Waiting before the first look gives the system time to remove the device that left.
        pollfd stop{stop_event, POLLIN, 0};
        // Waits for one interval or the time left, whichever is shorter: a patience of 250 ms
        // gives waits of about 100, 100 and 50.
        if (poll(&stop, 1, static_cast<int>(std::min(left, kPortReturnPollInterval).count())) > 0) {
            back.outcome = PortReturnOutcome::Stopped;
            return back;
        }
        std::vector<SerialPortEntry> now = ListSerialPorts();
        const int position = FindReturnedPort(before, now, identity);
        if (position < 0)
            continue;
        const SerialPortEntry& entry = now[static_cast<std::size_t>(position)];
        OpenedSerialDevice device = OpenSerialDevice(entry.devicePath.c_str());
        if (device.descriptor < 0)
            continue;
        back.outcome = PortReturnOutcome::Returned;
        back.device = std::move(device);
        back.entry = entry;
        back.table = std::move(now);
        return back;
    }
}

}  // namespace host
