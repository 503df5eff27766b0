// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_device.h"

#include "serial_lock_file.h"

#include <QString>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace host {

namespace {

// Raw binary line at 115200 8N1: no flow control in either direction, no translation of
// CR/NL, no stripping or marking, no echo or signals. Reads never wait (callers poll first).
void MakeRawLine(termios& line)
{
    line.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF |
                                           IXANY | INPCK | IUCLC);
    line.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    line.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    line.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    line.c_cflag |= CS8 | CREAD | CLOCAL;
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    cfsetispeed(&line, B115200);
    cfsetospeed(&line, B115200);
}

// Pseudo-terminals and some adapters have no modem lines; that is not a failure.
bool AssertModemLines(int device)
{
    const int lines = TIOCM_DTR | TIOCM_RTS;
    if (ioctl(device, TIOCMBIS, &lines) == 0)
        return true;
    return errno == ENOTTY || errno == EINVAL;
}

}  // namespace

OpenedSerialDevice OpenSerialDevice(const char* devicePath)
{
    OpenedSerialDevice opened;
    // The lock file first, as the old programs take it: a port another program holds by it is
    // not even opened, which would raise its modem lines. TIOCEXCL keeps out other openers except
    // root; flock keeps out every program that locks serial devices that way, root included.
    if (!TakeSerialLock(QString::fromLocal8Bit(devicePath), &opened.lock)) {
        opened.error = EBUSY;
        return opened;
    }
    const int device = open(devicePath, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (device < 0) {
        opened.error = errno;
        opened.lock.reset();
        return opened;
    }
    if (flock(device, LOCK_EX | LOCK_NB) != 0) {
        close(device);
        opened.lock.reset();
        opened.error = EBUSY;
        return opened;
    }

    // Each step is named by the Linux call that failed, as the user's failure message shows it.
    termios line{};
    if (tcgetattr(device, &line) != 0) {
        opened.failed_step = "tcgetattr";
    } else if (ioctl(device, TIOCEXCL) != 0) {
        opened.failed_step = "ioctl TIOCEXCL";
    } else {
        MakeRawLine(line);
        if (tcsetattr(device, TCSANOW, &line) != 0)
            opened.failed_step = "tcsetattr";
        else if (!AssertModemLines(device))
            opened.failed_step = "ioctl TIOCMBIS";
        else if (tcflush(device, TCIOFLUSH) != 0)
            opened.failed_step = "tcflush";
        else
            TuneSerialDriver(device);
    }
    if (opened.failed_step != nullptr) {
        opened.error = errno;
        close(device);
        opened.lock.reset();
        return opened;
    }
    opened.descriptor = device;
    return opened;
}

bool TuneSerialDriver(int descriptor)
{
    serial_struct settings{};
    if (ioctl(descriptor, TIOCGSERIAL, &settings) != 0)
        return false;
    if ((settings.flags & ASYNC_LOW_LATENCY) != 0 && settings.closing_wait == ASYNC_CLOSING_WAIT_NONE)
        return true;
    settings.flags |= ASYNC_LOW_LATENCY;
    settings.closing_wait = ASYNC_CLOSING_WAIT_NONE;
    return ioctl(descriptor, TIOCSSERIAL, &settings) == 0;
}

bool CloseSerialDevice(int descriptor)
{
    // Unsent output would make close wait (up to 30 s by default) for a device that no longer
    // reads. Give up exclusive use too: while the test's or a bridge's own descriptor keeps the line
    // alive, the flag would otherwise outlive us and refuse the next opener.
    tcflush(descriptor, TCOFLUSH);
    ioctl(descriptor, TIOCNXCL);
    return close(descriptor) == 0;
}

bool WriteAllToSerialDevice(int descriptor, std::span<const std::uint8_t> bytes, int stop_event, int deadline_ms)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(deadline_ms);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            errno = ETIMEDOUT;
            return false;
        }
        // A negative descriptor is ignored by poll: without a stop event only the device counts.
        pollfd waits[2] = {{stop_event, POLLIN, 0}, {descriptor, POLLOUT, 0}};
        if (poll(waits, 2, static_cast<int>(left)) < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (waits[0].revents != 0) {
            errno = EINTR;
            return false;
        }
        if ((waits[1].revents & POLLOUT) == 0 && (waits[1].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            errno = EIO;
            return false;
        }
    }
    return true;
}

}  // namespace host
