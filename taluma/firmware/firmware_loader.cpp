// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware_loader.h"

#include "cahf_image.h"
#include "firmware_image_file.h"
#include "port_identity.h"
#include "port_return_wait.h"
#include "serial_device.h"
#include "window_events.h"

#include <QCoreApplication>

#include <cerrno>
#include <chrono>
#include <optional>
#include <poll.h>
#include <unistd.h>
#include <vector>

using namespace firmware;
using namespace host;

namespace {

// Carries a firmware image to the board over a serial line on a worker thread, which the window
// thread starts, stops and joins. Start copies the port table and hands it to Run, which checks
// the image, opens the device and drives a LoaderSession through Exchange. Exchange sends, waits
// and reads in turn until the session or the line ends; after a lost line, Run waits for the port
// to return and resumes the same session. Stopping needs both a flag, which silences
// notifications, and an event, which wakes the waits.
constexpr std::size_t kReadChunk = 4096;

LoaderTime Now()
{
    return std::chrono::duration_cast<LoaderTime>(std::chrono::steady_clock::now().time_since_epoch());
}

enum class Wait {
    Ready,
    TimedOut,
    Stopped,
    Failed,
};

// Waits until the device is ready for `events` or the stop event is set, at most `timeout_ms`
// (-1: no limit).
Wait WaitFor(int device, short events, int stop_event, int timeout_ms)
{
    pollfd waits[2] = {{stop_event, POLLIN, 0}, {device, events, 0}};
    const int ready = poll(waits, 2, timeout_ms);
    // An interrupted poll passes for a time-out: the caller ticks the session and works out the
    // remaining time afresh.
    if (ready < 0)
        return errno == EINTR ? Wait::TimedOut : Wait::Failed;
    if (ready == 0)
        return Wait::TimedOut;
    // Looked at before the device, so a stop wins even when bytes are waiting as well.
    if (waits[0].revents != 0)
        return Wait::Stopped;
    if ((waits[1].revents & (POLLERR | POLLNVAL)) != 0)
        return Wait::Failed;
    // A hang-up with input still pending counts as ready, so the last bytes are read before the
    // line is given up.
    if ((waits[1].revents & POLLHUP) != 0 && (waits[1].revents & POLLIN) == 0)
        return Wait::Failed;
    return Wait::Ready;
}

}  // namespace

CAerloIAPLibExp::CAerloIAPLibExp() = default;

CAerloIAPLibExp::~CAerloIAPLibExp()
{
    Stop();
}

void CAerloIAPLibExp::Init(QObject* window, PortLookup lookup)
{
    window_ = window;
    lookup_ = std::move(lookup);
}

void CAerloIAPLibExp::Start(int port_number, const QString& image_path)
{
    // The old thread must be joined before the flag and event are reset below, and assigning to a
    // std::thread that is still joinable would terminate the program.
    Stop();
    // The table is the window's; it is only read here, on the window thread.
    std::vector<SerialPortEntry> table;
    if (lookup_)
        table = lookup_();
    std::optional<SerialPortEntry> port;
    // With three entries, number 3 picks table[2], while 0 and 4 leave the port empty, which Run
    // reports as kNoticePortOpenFailed.
    if (port_number > 0 && static_cast<std::size_t>(port_number) <= table.size())
        port = table[static_cast<std::size_t>(port_number - 1)];
    stopping_ = false;
    stop_event_.Reset();
    thread_ = std::thread(&CAerloIAPLibExp::Run, this, std::move(port), std::move(table), image_path);
}

void CAerloIAPLibExp::Stop()
{
    if (!thread_.joinable())
        return;
    // Set before the event, so that a thread woken by it already finds the flag and posts nothing
    // more.
    stopping_ = true;
    stop_event_.Signal();
    thread_.join();
    // Withdrawn only after the join, when the thread can no longer post another.
    if (window_ != nullptr)
        QCoreApplication::removePostedEvents(window_, kLoaderNotificationEventType);
}

void CAerloIAPLibExp::Notify(const LoaderNotification& notification)
{
    if (!stopping_ && window_ != nullptr)
        PostLoaderNotification(window_, notification);
}

void CAerloIAPLibExp::Run(std::optional<SerialPortEntry> port, std::vector<SerialPortEntry> known, QString image_path)
{
    LoaderNotification failure;
    if (!port || !stop_event_.IsValid()) {
        failure.notice_kind = kNoticePortOpenFailed;
        Notify(failure);
        return;
    }
    const FirmwareImageFile file(image_path);
    const CahfCheck& image = file.Check();
    if (!file.Valid()) {
        failure.notice_kind = kNoticeStepError;
        Notify(failure);
        return;
    }
    // A port plugged in since the window listed them must not be taken for the board coming back.
    const std::vector<SerialPortEntry> present = ListSerialPorts();
    known.insert(known.end(), present.begin(), present.end());
    std::string identity = PortIdentityKey(*port);
    OpenedSerialDevice device = OpenSerialDevice(port->devicePath.c_str());
    if (device.descriptor < 0) {
        failure.notice_kind = kNoticePortOpenFailed;
        Notify(failure);
        return;
    }

    // The payload lies in file, which is declared earlier in this function and so outlives the
    // session.
    LoaderSession session(image.header, image.payload);
    LoaderOutput output = session.Begin(Now());
    for (;;) {
        const LineEnd end = Exchange(session, device.descriptor, std::move(output));
        if (end == LineEnd::SessionOver)
            break;
        if (end == LineEnd::Stopped) {
            // Best effort: the boot loader also returns to the old image by itself after a silence.
            const std::vector<std::uint8_t> abort = session.Stop();
            const ssize_t written = write(device.descriptor, abort.data(), abort.size());
            static_cast<void>(written);
            break;
        }
        if (end == LineEnd::Failed) {
            for (const LoaderNotification& notification : session.LineLost().notifications)
                Notify(notification);
            break;
        }
        // The line is lost; the board may only be restarting, and come back as another device.
        CloseSerialDevice(device.descriptor);
        // The two returns below leave with the device already closed; only a break reaches the
        // close at the end.
        device = OpenedSerialDevice{};
        ReturnedPort back = AwaitPortReturn(known, identity, stop_event_.Handle(), host::kPortReturnPatience);
        if (back.outcome == PortReturnOutcome::Stopped)
            return;
        if (back.outcome == PortReturnOutcome::Gone) {
            for (const LoaderNotification& notification : session.LineLost().notifications)
                Notify(notification);
            return;
        }
        device = std::move(back.device);
        // The board may return under another identity, so a later loss has to look for this one.
        identity = PortIdentityKey(back.entry);
        known.insert(known.end(), back.table.begin(), back.table.end());
        output = session.LineReplaced(Now());
    }
    CloseSerialDevice(device.descriptor);
}

CAerloIAPLibExp::LineEnd CAerloIAPLibExp::Exchange(LoaderSession& session, int device, LoaderOutput output)
{
    std::uint8_t chunk[kReadChunk];
    for (;;) {
        for (const LoaderNotification& notification : output.notifications)
            Notify(notification);
        if (!output.send.empty() && !WriteAllToSerialDevice(device, output.send, stop_event_.Handle())) {
            if (stopping_)
                return LineEnd::Stopped;
            // A write that timed out ends the transfer, since the device is still there; other
            // errors make Run wait for the port to return.
            return errno == ETIMEDOUT ? LineEnd::Failed : LineEnd::Lost;
        }
        // Checked after the output has gone out, so the session's last bytes and notifications are
        // not dropped.
        if (session.Finished())
            return LineEnd::SessionOver;
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*session.Deadline() - Now()).count();
        // A deadline passed 5 ms ago gives -5, raised to 0 because poll takes a negative time-out
        // as no limit.
        const int timeout_ms = static_cast<int>(std::max<long long>(0, wait));
        const Wait ready = WaitFor(device, POLLIN, stop_event_.Handle(), timeout_ms);
        if (ready == Wait::Stopped)
            return LineEnd::Stopped;
        if (ready == Wait::Failed)
            return LineEnd::Lost;
        if (ready == Wait::TimedOut) {
            output = session.Tick(Now());
            continue;
        }
        const ssize_t got = read(device, chunk, sizeof chunk);
        if (got > 0) {
            output = session.Receive(std::span<const std::uint8_t>(chunk, static_cast<std::size_t>(got)), Now());
            // A line that never falls silent (noise, a chatty device) must not hold off the time-outs.
            const LoaderOutput due = session.Tick(Now());
            output.send.insert(output.send.end(), due.send.begin(), due.send.end());
            output.notifications.insert(output.notifications.end(), due.notifications.begin(), due.notifications.end());
        } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            // Cleared so that the next round does not send and report the previous output again.
            output = {};
        } else {
            // Readable but nothing to read, or a device error: the line is gone.
            return LineEnd::Lost;
        }
    }
}
