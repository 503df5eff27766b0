// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_port.h"

#include "message_boxes.h"
#include "serial_device.h"
#include "serial_port_table.h"
#include "thread_priority.h"

#include <QObject>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

using namespace host;

namespace {

// The system's text for an error number, always in US English whatever the user's locale.
QString EnglishErrorText(int errorNumber)
{
    static const locale_t english = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (english == static_cast<locale_t>(0))
        return QString::number(errorNumber);
    return QString::fromLocal8Bit(strerror_l(errorNumber, english));
}

void ShowFailureBox(QObject* owner, const QString& message)
{
    ShowMessageBoxOnWindowThread(owner, message, QStringLiteral("Application Error"), BoxIcon::Error);
}

}  // namespace

CVexoSerialPort::CVexoSerialPort() : m_presenter(ShowFailureBox)
{
    // Room for the rest of any frame, so that keeping one never allocates on the transmit thread.
    m_sendRest.reserve(kReceiveBufferSize);
}

CVexoSerialPort::~CVexoSerialPort()
{
    Close();
}

void CVexoSerialPort::SetReceiver(QObject* owner, ReceiveCallback callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_csPort);
    m_pReceiver = owner;
    m_pfnOnReceive = callback;
}

void CVexoSerialPort::SetLossReceiver(LossCallback callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_csPort);
    m_onLoss = callback;
}

void CVexoSerialPort::SetFailurePresenter(FailurePresenter presenter)
{
    std::lock_guard<std::recursive_mutex> lock(m_csPort);
    m_presenter = std::move(presenter);
}

bool CVexoSerialPort::IsOpen() const
{
    std::lock_guard<std::recursive_mutex> lock(m_csPort);
    return m_hComm >= 0;
}

bool CVexoSerialPort::IsReceiving() const
{
    return m_bRecvRunning;
}

bool CVexoSerialPort::Open(int portNumber)
{
    return OpenDevice(SerialPortDevicePath(portNumber));
}

int CVexoSerialPort::LastOpenError() const
{
    return m_lastOpenError;
}

bool CVexoSerialPort::OpenDevice(const std::string& devicePath)
{
    Close();
    m_lastOpenError = 0;
    if (devicePath.empty())
        return false;
    return SetUpDevice(devicePath.c_str());
}

// Steps follow the order in which the port is set up; each failure is labelled with the Linux
// call that failed, which is the text the user sees. The device is configured on a local descriptor and published to
// Send only once it is ready, so no lock is held while a failure box is up.
bool CVexoSerialPort::SetUpDevice(const char* devicePath)
{
    const int exitEvent = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (exitEvent < 0) {
        ReportFailure("eventfd", errno);
        return false;
    }
    // A device that is missing, not permitted or in use fails quietly: the caller says so.
    OpenedSerialDevice opened = OpenSerialDevice(devicePath);
    if (opened.descriptor < 0) {
        close(exitEvent);
        if (opened.failed_step != nullptr)
            ReportFailure(opened.failed_step, opened.error);
        else
            m_lastOpenError = opened.error;
        return false;
    }
    const int device = opened.descriptor;
    std::unique_ptr<SerialLockFile> deviceLock = std::move(opened.lock);

    int threadError = 0;
    {
        std::lock_guard<std::mutex> closing(m_closing);
        std::lock_guard<std::recursive_mutex> lock(m_csPort);
        m_hComm = device;
        m_deviceLock = std::move(deviceLock);
        m_hThreadExitEvent = exitEvent;
        m_bRecvRunning = true;
        m_lossTold = false;
        try {
            m_pRecvThread = std::thread(&CVexoSerialPort::ReceiveLoop, this, exitEvent, device);
        } catch (const std::system_error& failure) {
            m_bRecvRunning = false;
            threadError = failure.code().value();
        }
    }
    if (threadError != 0) {
        ReportFailure("pthread_create", threadError);
        return false;
    }
    return true;
}

// Closes run one at a time under m_closing, which Send never takes: Send's lock is held only
// while the device is taken away from it, never while the receive thread is joined or the
// device closed, so a write on the transmit thread never waits for a close (nor a close on the
// window thread for the transmit thread's). The receive thread takes neither lock and never
// waits for the window thread (it only posts to it), so the join always finishes, and a Close
// racing with a failed write's Close cannot join the thread twice.
bool CVexoSerialPort::Close()
{
    struct Failure {
        const char* label;
        int error;
    };
    Failure failures[2];
    int failureCount = 0;
    {
        std::lock_guard<std::mutex> closing(m_closing);
        int device = -1;
        {
            std::lock_guard<std::recursive_mutex> lock(m_csPort);
            device = m_hComm;
            m_hComm = -1;
            m_sendRest.clear();
        }
        if (m_pRecvThread.joinable()) {
            const std::uint64_t one = 1;
            while (write(m_hThreadExitEvent, &one, sizeof one) < 0 && errno == EINTR) {}
            m_pRecvThread.join();
        }
        m_bRecvRunning = false;
        // Each descriptor is forgotten before its failure is reported, so a report never
        // closes it twice.
        if (device >= 0) {
            if (!CloseSerialDevice(device))
                failures[failureCount++] = {"close", errno};
            m_deviceLock.reset();
        }
        if (m_hThreadExitEvent >= 0) {
            const int exitEvent = m_hThreadExitEvent;
            m_hThreadExitEvent = -1;
            if (close(exitEvent) != 0)
                failures[failureCount++] = {"close", errno};
        }
    }
    for (int index = 0; index < failureCount; ++index)
        ReportFailure(failures[index].label, failures[index].error);
    return true;
}

// Never waits: the descriptor is non-blocking. A frame must reach the line whole or not at all:
// the gimbal counts 80 bytes from a header, so a frame cut short would swallow the start of the
// next. When the driver's queue takes only part of a frame, the rest is kept and finished before
// anything else is written; a frame that meets a full queue, or an unfinished rest, is skipped
// whole (the next tick brings a fresh one). A write the driver refuses outright closes the port
// and reports the failure once the lock is let go; the report is posted to the window thread, so
// this thread goes on at once.
bool CVexoSerialPort::Send(const std::uint8_t* bytes, std::uint32_t length)
{
    int refused = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_csPort);
        if (m_hComm < 0 || length == 0)
            return true;
        if (!m_sendRest.empty()) {
            const std::size_t written = WriteSome(m_sendRest.data(), m_sendRest.size(), &refused);
            m_sendRest.erase(m_sendRest.begin(), m_sendRest.begin() + static_cast<std::ptrdiff_t>(written));
            if (refused == 0 && m_sendRest.empty())
                m_framesSent.fetch_add(1, std::memory_order_relaxed);
        }
        if (refused == 0 && m_sendRest.empty()) {
            const std::size_t written = WriteSome(bytes, length, &refused);
            if (written > 0 && written < length)
                m_sendRest.assign(bytes + written, bytes + length);
            else if (written == length)
                m_framesSent.fetch_add(1, std::memory_order_relaxed);
        }
    }
    if (refused != 0)
        WriteRefused(refused);
    return true;
}

// What the driver took; 0 when its queue is full, or when it refused the write (*refused then
// holds the errno). Called with m_csPort held.
std::size_t CVexoSerialPort::WriteSome(const std::uint8_t* bytes, std::size_t length, int* refused)
{
    ssize_t written;
    while ((written = write(m_hComm, bytes, length)) < 0 && errno == EINTR) {}
    if (written >= 0)
        return static_cast<std::size_t>(written);
    if (errno != EAGAIN && errno != EWOULDBLOCK)
        *refused = errno;
    return 0;
}

// A device that has gone is told as a loss, any other refusal shown as a failure; either closes
// the port.
void CVexoSerialPort::WriteRefused(int error)
{
    if (m_onLoss != nullptr && (error == EIO || error == ENXIO || error == ENODEV)) {
        Close();
        TellLoss();
    } else {
        ReportFailure("write", error);
    }
}

void CVexoSerialPort::TellLoss()
{
    if (m_onLoss != nullptr && !m_lossTold.exchange(true))
        m_onLoss(m_pReceiver);
}

void CVexoSerialPort::ReportFailure(const char* stepLabel, int errorNumber)
{
    Close();
    const QString message = QStringLiteral("%1 Failed with the following error:\r\n%2")
                                .arg(QString::fromLatin1(stepLabel), EnglishErrorText(errorNumber));
    FailurePresenter presenter;
    QObject* owner = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_csPort);
        presenter = m_presenter;
        owner = m_pReceiver;
    }
    if (presenter)
        presenter(owner, message);
}

// Ends when told to, or when the device fails or hangs up (a pseudo-terminal whose other side
// has closed); the latter is told to the owner, and the port stays open for writing. Only Close
// and a new Open bring receiving back.
void CVexoSerialPort::ReceiveLoop(int exitEvent, int device)
{
    RaiseCurrentThreadToTimeCritical();
    pollfd waits[2] = {{exitEvent, POLLIN, 0}, {device, POLLIN, 0}};
    bool lost = true;
    for (;;) {
        waits[0].revents = 0;
        waits[1].revents = 0;
        if (poll(waits, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (waits[0].revents != 0) {
            lost = false;
            break;
        }
        if ((waits[1].revents & POLLIN) == 0) {
            if ((waits[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
                break;
            continue;
        }
        const ssize_t got = read(waits[1].fd, m_recvBuffer, kReceiveBufferSize);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            break;
        }
        // Readable but nothing to read: the line has hung up.
        if (got == 0)
            break;
        if (m_pfnOnReceive != nullptr)
            m_pfnOnReceive(m_pReceiver, m_recvBuffer, static_cast<std::uint32_t>(got));
    }
    // Receiving has ended before the owner hears of it, so the owner sees the port as it is.
    m_bRecvRunning = false;
    if (lost)
        TellLoss();
}
