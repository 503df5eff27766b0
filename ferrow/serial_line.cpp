// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_line.h"

#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using host::PortDiagnosis;
using host::PortProblem;

// Moves bytes between one serial device and the window's event loop. The constructor examines and
// opens the port, then creates two notifiers: the read one raises readyRead, whose receiver drains
// the line with ReadAll, and the write one finishes a partly taken frame through WriteRest. A read
// or write error ends in Lose, which closes the device and leaves the descriptor at -1. IsOpen
// tests that value, so code that has called WriteSome must ask it again before touching the
// notifiers.
SerialLine::SerialLine(const QString& devicePath, QObject* parent) : QObject(parent)
{
    const std::string path = devicePath.toStdString();
    m_problem = host::LookAtPort(path);
    if (m_problem.problem != PortProblem::None)
        return;
    // The resolved path is empty when the file has vanished since the look above; the chosen path
    // is then tried, so the open itself reports the cause.
    const QString realPath = QFileInfo(devicePath).canonicalFilePath();
    m_device = host::OpenSerialDevice((realPath.isEmpty() ? devicePath : realPath).toLocal8Bit().constData());
    if (m_device.descriptor < 0) {
        // A named step is reported with its own error; without one, the cause is worked out from
        // the path and the error.
        if (m_device.failed_step != nullptr) {
            m_problem.problem = PortProblem::Failed;
            m_problem.error = m_device.error;
            m_problem.call = m_device.failed_step;
        } else {
            m_problem = host::DiagnoseOpenFailure(path, m_device.error);
        }
        return;
    }
    m_notifier = new QSocketNotifier(m_device.descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SerialLine::readyRead);
    // Wakes only while the rest of a frame waits for room in the driver's queue.
    m_writable = new QSocketNotifier(m_device.descriptor, QSocketNotifier::Write, this);
    // A write notifier fires as long as the queue has room, so leaving it enabled would keep
    // waking the event loop on an idle line.
    m_writable->setEnabled(false);
    connect(m_writable, &QSocketNotifier::activated, this, [this] { WriteRest(); });
}

SerialLine::~SerialLine()
{
    CloseDevice();
}

QByteArray SerialLine::ReadAll()
{
    QByteArray received;
    while (IsOpen()) {
        char chunk[4096];
        const ssize_t got = read(m_device.descriptor, chunk, sizeof chunk);
        if (got > 0) {
            received.append(chunk, static_cast<int>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // A raw line without a minimum count reads nothing, not EAGAIN, when nothing waits; a
        // line that hung up reads nothing too, and says so to poll.
        pollfd line{m_device.descriptor, POLLIN, 0};
        // The zero timeout makes this a mere query, and poll reports the three failure flags
        // without their being requested.
        const bool hungUp = poll(&line, 1, 0) > 0 && (line.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        if (hungUp || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            Lose();
        break;
    }
    return received;
}

void SerialLine::WriteFrame(std::span<const std::uint8_t> frame)
{
    // A new frame sent now would land in the middle of the unfinished one.
    if (!IsOpen() || !m_unsent.empty())
        return;
    const std::size_t taken = WriteSome(frame);
    // If 10 of 25 bytes are taken, the other 15 are kept; if none are, the frame is dropped rather
    // than sent late.
    if (IsOpen() && taken < frame.size() && taken > 0) {
        m_unsent.assign(frame.begin() + static_cast<std::ptrdiff_t>(taken), frame.end());
        m_writable->setEnabled(true);
    }
}

void SerialLine::WriteRest()
{
    const std::size_t taken = WriteSome(m_unsent);
    // After a loss m_unsent is already empty and m_writable null, so neither may be used below.
    if (!IsOpen())
        return;
    m_unsent.erase(m_unsent.begin(), m_unsent.begin() + static_cast<std::ptrdiff_t>(taken));
    m_writable->setEnabled(!m_unsent.empty());
}

std::size_t SerialLine::WriteSome(std::span<const std::uint8_t> bytes)
{
    ssize_t written;
    while ((written = write(m_device.descriptor, bytes.data(), bytes.size())) < 0 && errno == EINTR) {}
    if (written >= 0)
        return static_cast<std::size_t>(written);
    if (errno != EAGAIN && errno != EWOULDBLOCK)
        Lose();
    return 0;
}

void SerialLine::Lose()
{
    m_lost = true;
    CloseDevice();
}

void SerialLine::CloseDevice()
{
    // Makes a second close harmless, as when the destructor follows a loss, and covers a port that
    // never opened, whose notifiers are null.
    if (!IsOpen())
        return;
    // A loss is found while the notifier's own signal is being served: it goes later.
    for (QSocketNotifier** notifier : {&m_notifier, &m_writable}) {
        (*notifier)->setEnabled(false);
        (*notifier)->deleteLater();
        *notifier = nullptr;
    }
    tcflush(m_device.descriptor, TCIFLUSH);
    host::CloseSerialDevice(m_device.descriptor);
    m_device.descriptor = -1;
    // The lock is given up only after the descriptor is closed.
    m_device.lock.reset();
    m_unsent.clear();
}
