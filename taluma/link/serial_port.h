// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial_lock_file.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class QObject;

// The program's access to the serial line: raw 115200 8N1 without flow control, DTR and RTS on,
// every byte value passed unaltered. Its own receive thread hands each batch of received bytes
// to a callback; Send never waits for the device.
//
// Threads: Open and Close on the window thread, Send on the transmit thread, the callback and
// the loss notification on the receive thread. Close may also run on the transmit thread when a
// write fails.
class CVexoSerialPort {
public:
    // Called on the receive thread with the owner, the bytes (valid only during the call) and
    // their count (1 to 4096). No lock is held; the callback must not call Open or Close.
    using ReceiveCallback = int (*)(QObject* owner, const std::uint8_t* bytes, std::uint32_t count);
    // Called with the owner when the open device has vanished or failed (a cable pulled, a board
    // restarting): on the receive thread after a read error, a hang-up or a read of nothing, or
    // on the transmit thread when a write finds the device gone (the port is then closed, and no
    // failure box is shown: the owner says what happened). Once per Open, never for Close.
    // Receiving has ended then. It must not call Open or Close: it posts to the owner, which
    // closes (and may open the device again, wherever it came back) on its own thread. A loss
    // that races a Close may arrive after it: the owner acts only while it still counts the port
    // as open and the port is not open and receiving again.
    using LossCallback = void (*)(QObject* owner);
    // Shows a failure text to the user. The default shows a modal box ("Application Error",
    // error icon, OK) on the owner's thread and, from any other thread, posts it there and
    // returns at once.
    using FailurePresenter = std::function<void(QObject* owner, const QString& message)>;

    static constexpr std::size_t kReceiveBufferSize = 4096;

    CVexoSerialPort();
    virtual ~CVexoSerialPort();
    CVexoSerialPort(const CVexoSerialPort&) = delete;
    CVexoSerialPort& operator=(const CVexoSerialPort&) = delete;

    // Call before Open; the owner receives the failure boxes.
    void SetReceiver(QObject* owner, ReceiveCallback callback);
    // Call before Open; the owner set by SetReceiver is passed.
    void SetLossReceiver(LossCallback callback);
    // Replaces how failures are shown (tests observe them this way).
    void SetFailurePresenter(FailurePresenter presenter);

    // Opens port number portNumber of the serial-port table (1 = first entry), closing whatever
    // was open first. False when the device is missing, held by another program or not
    // permitted (no message), or when setting it up failed (after the failure box).
    bool Open(int portNumber);
    // Opens the device at devicePath, closing whatever was open first; the same results as
    // Open. For callers that keep the table the user chose from, so that a port plugged in or
    // out since then cannot shift the choice onto another device.
    bool OpenDevice(const std::string& devicePath);
    // Ends the receive thread (waiting for it: it never waits for the window thread, so the
    // caller need not serve its event queue meanwhile) and closes the device. Always true;
    // harmless when closed.
    bool Close();
    // Writes one frame without waiting, whole or not at all: when the driver's queue takes only
    // part of it, the rest goes out first on the next calls, and frames that find the queue full
    // or the rest unfinished are skipped. A write the driver refuses closes the port and reports
    // "write" through the presenter. Does nothing while closed. Always true.
    bool Send(const std::uint8_t* bytes, std::uint32_t length);
    // Frames that have left whole, in this run. Any thread.
    std::uint64_t FramesSent() const { return m_framesSent.load(std::memory_order_relaxed); }

    // errno of the last Open or OpenDevice when it found the device missing, held by another
    // program or not permitted (the failures it does not report itself); 0 after a success,
    // after a failure already reported through the presenter, or when no device was named.
    int LastOpenError() const;

    bool IsOpen() const;
    // True while the receive thread is running; it ends on Close, or by itself when the device
    // fails or hangs up (after the loss notification; the port then stays open for writing until
    // closed).
    bool IsReceiving() const;

private:
    bool SetUpDevice(const char* devicePath);
    std::size_t WriteSome(const std::uint8_t* bytes, std::size_t length, int* refused);
    void WriteRefused(int error);
    // Its descriptors are handed in: Close takes the device away from Send before the join.
    void ReceiveLoop(int exitEvent, int device);
    void ReportFailure(const char* stepLabel, int errorNumber);
    void TellLoss();

    ReceiveCallback m_pfnOnReceive = nullptr;
    LossCallback m_onLoss = nullptr;
    QObject* m_pReceiver = nullptr;
    FailurePresenter m_presenter;
    mutable std::recursive_mutex m_csPort;  // m_hComm and m_sendRest against a close during a write
    std::mutex m_closing;                   // one Open or Close at a time; taken before m_csPort
    int m_hComm = -1;
    int m_lastOpenError = 0;
    std::vector<std::uint8_t> m_sendRest;  // what the driver has not yet taken of the last frame
    std::unique_ptr<host::SerialLockFile> m_deviceLock;
    std::thread m_pRecvThread;
    std::atomic<bool> m_bRecvRunning{false};
    std::atomic<bool> m_lossTold{false};  // the loss of the device opened last has been told
    std::atomic<std::uint64_t> m_framesSent{0};
    int m_hThreadExitEvent = -1;
    std::uint8_t m_recvBuffer[kReceiveBufferSize] = {};
};
