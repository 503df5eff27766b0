// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "auto_reset_event.h"
#include "loader_notification.h"
#include "loader_session.h"
#include "serial_port_table.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

class QObject;

// The firmware loader: upgrades the gimbal on a serial port with a cahf image, on a thread of its
// own, and reports to the window with loader-notification events (window_events.h): 4 the port
// cannot be used, 11 progress, 27 upgrade done, 31 wrong device type, 32 the image is bad or a
// step of the transfer failed. The protocol itself is LoaderSession's; this class owns the
// thread, the device and the image file, and follows the board when it leaves the bus and comes
// back (a board with native USB does so as it restarts into its boot loader).
//
// Threads: every member function on the window thread. Nothing of the window is touched from the
// loader's thread; it only posts events.
class CAerloIAPLibExp {
public:
    // The port table the window showed the user, in its order: port number n is entry n - 1.
    using PortLookup = std::function<std::vector<host::SerialPortEntry>()>;

    CAerloIAPLibExp();
    // Stops a running transfer and waits for its thread.
    virtual ~CAerloIAPLibExp();
    CAerloIAPLibExp(const CAerloIAPLibExp&) = delete;
    CAerloIAPLibExp& operator=(const CAerloIAPLibExp&) = delete;

    // Once, before Start: where notifications go and the table port numbers refer to.
    void Init(QObject* window, PortLookup lookup);

    // Returns at once; the transfer runs on the loader's thread. A running transfer is stopped
    // first. Port 0 or one the lookup does not know, or a device that cannot be opened for
    // exclusive use: 4. An image that fails any check: 32, before the port is opened, so nothing
    // is sent. When the line is lost during the transfer, the device is closed and looked for
    // during host::kPortReturnPatience, by its identity or as the one port that was not there before
    // (FindReturnedPort); the transfer carries on there, and only a device that does not come
    // back ends it, with 32. The device is closed when the transfer ends.
    void Start(int port_number, const QString& image_path);

    // Ends a running transfer promptly: the boot loader is asked to drop the new image and start
    // the old one, the device is closed, and no notification of that transfer reaches the window
    // after this returns (those already posted but not yet handled are withdrawn). Harmless when
    // nothing runs.
    void Stop();

private:
    enum class LineEnd {
        SessionOver,
        Stopped,
        Lost,    // the device failed or left
        Failed,  // the device is there but did not take the bytes in time
    };

    void Run(std::optional<host::SerialPortEntry> port, std::vector<host::SerialPortEntry> known, QString image_path);
    // Runs the session on the device, starting with `output`, until one of the LineEnds.
    LineEnd Exchange(firmware::LoaderSession& session, int device, firmware::LoaderOutput output);
    void Notify(const firmware::LoaderNotification& notification);

    QObject* window_ = nullptr;
    PortLookup lookup_;
    std::thread thread_;
    AutoResetEvent stop_event_;  // wakes the loader's thread from any wait
    std::atomic<bool> stopping_{false};
};
