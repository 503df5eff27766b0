// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_watch.h"

#include "virtual_ports.h"

#include <libudev.h>

#include <QString>

#include <algorithm>
#include <cstring>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

// Attribute changes count as well: a device node's permissions may be set only after it was
// created.
constexpr std::uint32_t kFolderChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB;

// udev runs where its control socket is; its monitor would hear nothing elsewhere.
bool UdevRuns()
{
    return access("/run/udev/control", F_OK) == 0;
}

bool ComesBefore(const SerialPortEntry& left, const SerialPortEntry& right)
{
    // Names that differ only in case are ordered by their exact bytes, so equal sets of names come
    // out in one order. Refresh relies on that when it compares whole tables. Digits compare as
    // text: "ttyUSB10" comes before "ttyUSB2".
    const int order =
        QString::compare(QString::fromStdString(left.name), QString::fromStdString(right.name), Qt::CaseInsensitive);
    return order != 0 ? order < 0 : left.name < right.name;
}

}  // namespace

PortWatch::PortWatch()
{
    // The system's records are read under a test's root, which no udev announces.
    if (UdevRuns() && PortSystemRoot() == "/") {
        udev_ = udev_new();
        if (udev_ != nullptr)
            monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
        // If either step fails the monitor is dropped. A null monitor_ is what switches the other
        // methods to watching the device folder and listing the system ports on the slow rescan.
        if (monitor_ != nullptr && (udev_monitor_filter_add_match_subsystem_devtype(monitor_, "tty", nullptr) < 0 ||
                                    udev_monitor_enable_receiving(monitor_) < 0)) {
            udev_monitor_unref(monitor_);
            monitor_ = nullptr;
        }
    }
    inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // The watches are set before the first listing, so a port that appears in between still leaves
    // an event for the next Refresh.
    WatchFolders();
    system_ = ListSystemSerialPorts();
    next_rescan_ = Clock::now() + kSlowRescan;
    ports_ = system_;
    const std::vector<SerialPortEntry> virtual_ports = ListVirtualSerialPorts();
    ports_.insert(ports_.end(), virtual_ports.begin(), virtual_ports.end());
    std::sort(ports_.begin(), ports_.end(), ComesBefore);
}

PortWatch::~PortWatch()
{
    if (inotify_ >= 0)
        close(inotify_);
    if (monitor_ != nullptr)
        udev_monitor_unref(monitor_);
    if (udev_ != nullptr)
        udev_unref(udev_);
}

// /dev/pts is watched with the device folder's descriptor: its changes are virtual ports going.
void PortWatch::WatchFolders()
{
    if (inotify_ < 0)
        return;
    // Runs again on every slow rescan, so a folder that could not be watched earlier gets another
    // try. The device folder is needed only when no udev monitor announces system ports.
    if (monitor_ == nullptr && device_folder_watch_ < 0)
        device_folder_watch_ = inotify_add_watch(inotify_, (PortSystemRoot() + "/dev").c_str(), kFolderChanges);
    if (virtual_folder_watch_ < 0)
        virtual_folder_watch_ = inotify_add_watch(inotify_, VirtualPortDirectory().c_str(), kFolderChanges);
    // Adding a folder that is already watched returns the existing watch, so repeating this is
    // harmless and no descriptor is kept. Its events count as virtual changes in TakeFolderEvents.
    inotify_add_watch(inotify_, "/dev/pts", IN_CREATE | IN_DELETE);
}

// The descriptors stay owned by the watch: callers may poll them, but reading is left to Refresh
// and closing to the destructor.
std::vector<int> PortWatch::Descriptors() const
{
    std::vector<int> descriptors;
    if (monitor_ != nullptr)
        descriptors.push_back(udev_monitor_get_fd(monitor_));
    if (inotify_ >= 0)
        descriptors.push_back(inotify_);
    return descriptors;
}

// A negative result means that no timed rescan is needed, zero that one is due now. Rounding up
// matters: 0.4 ms left gives 1 ms, where 0 would make the caller spin until the time came.
std::chrono::milliseconds PortWatch::NextRescan() const
{
    const Clock::time_point now = Clock::now();
    if (now < settle_until_)
        return kSettleRescan;
    // The virtual-port folder may not exist yet (gimbal-sim makes it): looked for as slowly.
    if (monitor_ != nullptr && virtual_folder_watch_ >= 0)
        return std::chrono::milliseconds{-1};
    return std::max(std::chrono::milliseconds{0}, std::chrono::ceil<std::chrono::milliseconds>(next_rescan_ - now));
}

// Takes every queued event, or the descriptor would stay readable. What an event says is not used,
// since the whole list is read again.
bool PortWatch::TakeUdevEvents()
{
    bool announced = false;
    while (monitor_ != nullptr) {
        udev_device* device = udev_monitor_receive_device(monitor_);
        if (device == nullptr)
            break;
        announced = true;
        udev_device_unref(device);
    }
    return announced;
}

void PortWatch::TakeFolderEvents(bool* system_changed, bool* virtual_changed)
{
    if (inotify_ < 0)
        return;
    // Aligned because the records are read in place through a cast pointer.
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = read(inotify_, buffer, sizeof buffer);
        if (got <= 0)
            return;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Records vary in length: len counts the name with its null padding. A 16-byte header
            // with a 16-byte name puts the next record 32 bytes on.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // len is 0 when the event concerns the watched folder itself, and then there is no
            // name to read.
            const bool tty = event->len > 0 && std::strncmp(event->name, "tty", 3) == 0;
            if (event->wd == device_folder_watch_) {
                *system_changed = *system_changed || tty;
            } else {
                *virtual_changed = true;
                // The folder itself went: it is looked for again on the slow rescan.
                if (event->wd == virtual_folder_watch_ && (event->mask & IN_IGNORED) != 0)
                    virtual_folder_watch_ = -1;
            }
        }
    }
}

bool PortWatch::Refresh()
{
    bool system_changed = TakeUdevEvents();
    bool virtual_changed = false;
    TakeFolderEvents(&system_changed, &virtual_changed);
    const Clock::time_point now = Clock::now();
    // Each further change pushes the settling time out again. Until it ends, every call lists the
    // system ports anew, because a device's details may follow its first announcement.
    if (system_changed)
        settle_until_ = now + kSettleTime;
    const bool rescan_due = now >= next_rescan_;
    if (rescan_due) {
        WatchFolders();
        next_rescan_ = now + kSlowRescan;
    }
    // With a monitor a due rescan only renews the folder watches; without one it also lists the
    // system ports. Otherwise the last system list is reused, while virtual ports are listed on
    // every call.
    if (system_changed || now < settle_until_ || (rescan_due && monitor_ == nullptr))
        system_ = ListSystemSerialPorts();
    std::vector<SerialPortEntry> table = system_;
    const std::vector<SerialPortEntry> virtual_ports = ListVirtualSerialPorts();
    table.insert(table.end(), virtual_ports.begin(), virtual_ports.end());
    std::sort(table.begin(), table.end(), ComesBefore);
    // Only a different table counts as a change. Events that leave the same entries behind return
    // false.
    if (table == ports_)
        return false;
    ports_ = std::move(table);
    return true;
}

PortWatch::Wait PortWatch::WaitForChange(int stop_event, Clock::time_point deadline)
{
    for (;;) {
        // Comes before the deadline check, so a change that has already happened is reported even
        // when the deadline has passed.
        if (Refresh())
            return Wait::Changed;
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return Wait::TimedOut;
        auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        const std::chrono::milliseconds rescan = NextRescan();
        // At least 1 ms, so that a rescan already due does not turn the loop into a busy one. With
        // 80 ms to the deadline and a rescan due in 30, the wait is 30.
        if (rescan.count() >= 0)
            wait = std::min(wait, std::max(rescan, std::chrono::milliseconds{1}));
        std::vector<pollfd> waits{{stop_event, POLLIN, 0}};
        for (const int descriptor : Descriptors())
            waits.push_back({descriptor, POLLIN, 0});
        // The stop event is first in the list and is not read here, so it stays set for the
        // caller. Any other wake-up, a timeout or an interrupted poll goes round to Refresh, which
        // reads the pending events.
        if (poll(waits.data(), waits.size(), static_cast<int>(wait.count())) > 0 && waits[0].revents != 0)
            return Wait::Stopped;
    }
}

}  // namespace host
