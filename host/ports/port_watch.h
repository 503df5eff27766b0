// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial_port_table.h"

#include <chrono>
#include <vector>

struct udev;
struct udev_monitor;

namespace host {

// The one watcher of the serial ports: it knows which exist and notices when one comes or goes.
// Devices are announced by udev's monitor of the tty subsystem; where udev does not run
// (containers) the device folder is watched with inotify and the table is taken again every
// kSlowRescan. Virtual ports are watched with inotify on their folder and on /dev/pts, where a
// pseudo-terminal that goes away takes its node. After an announcement the table is taken again
// for a while, because the system's records of a device can lag behind its node.
//
// It only looks: nothing is opened. One thread owns it: a window's event loop drives it through
// PortWatchOnEventLoop, a thread that may block waits in WaitForChange.
class PortWatch {
public:
    static constexpr std::chrono::milliseconds kSlowRescan{1000};
    static constexpr std::chrono::milliseconds kSettleRescan{100};
    static constexpr std::chrono::milliseconds kSettleTime{2000};

    PortWatch();
    ~PortWatch();
    PortWatch(const PortWatch&) = delete;
    PortWatch& operator=(const PortWatch&) = delete;

    // The table as last taken, in the order of ListSerialPorts.
    const std::vector<SerialPortEntry>& Ports() const { return ports_; }

    // Descriptors that become readable when ports may have come or gone; poll them for POLLIN.
    std::vector<int> Descriptors() const;
    // How long the owner may wait on the descriptors before Refresh is due anyway.
    std::chrono::milliseconds NextRescan() const;
    // Takes in what the descriptors hold and, when something was announced or a rescan is due,
    // the table again. True when the table changed. Never waits.
    bool Refresh();

    enum class Wait { Changed, Stopped, TimedOut };
    // For a thread that may block: waits until the table changes, stop_event (an eventfd or
    // pipe; -1 for none) becomes readable, or the deadline passes.
    Wait WaitForChange(int stop_event, std::chrono::steady_clock::time_point deadline);

    // Whether udev announces devices here; without it the slow rescan stands in.
    bool UdevAnnounces() const { return monitor_ != nullptr; }

private:
    void WatchFolders();
    bool TakeUdevEvents();
    void TakeFolderEvents(bool* system_changed, bool* virtual_changed);

    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    int inotify_ = -1;
    int device_folder_watch_ = -1;
    int virtual_folder_watch_ = -1;
    std::vector<SerialPortEntry> system_;
    std::vector<SerialPortEntry> ports_;
    std::chrono::steady_clock::time_point settle_until_{};
    std::chrono::steady_clock::time_point next_rescan_{};
};

}  // namespace host
