// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "port_diagnosis.h"
#include "serial_device.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QSocketNotifier;

// The connection port of the window: the chosen device opened through host::OpenSerialDevice,
// as Taluma, the firmware loader and gimbalctl open theirs (raw 115200 8N1 without flow control,
// TIOCEXCL, flock and the lock file, low latency and no closing wait), served by the window's
// event loop. Window thread only.
class SerialLine : public QObject {
    Q_OBJECT

public:
    // Opens the device the user chose, by its real path, so the lock file is named the same
    // whichever link was chosen. A port that looks taken (another program's lock, flock or lock
    // file that is no lock, no permission, gone) is not opened at all, so the other program's
    // line keeps its settings; Problem() then says why.
    explicit SerialLine(const QString& devicePath, QObject* parent = nullptr);
    // Discards what the device has not taken or not yet handed over, and closes it.
    ~SerialLine() override;
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    bool IsOpen() const { return m_device.descriptor >= 0; }
    // Why the open failed; None while open.
    const host::PortDiagnosis& Problem() const { return m_problem; }
    // The device failed or went away (a cable pulled) after it had opened; it is closed then.
    bool Lost() const { return m_lost; }

    // Everything received so far; empty when nothing is waiting.
    QByteArray ReadAll();
    // Writes one frame without waiting, whole or not at all: when the driver's queue takes part
    // of it, the rest follows as soon as there is room, and frames that meet the rest unfinished
    // or a full queue are skipped.
    void WriteFrame(std::span<const std::uint8_t> frame);

signals:
    // Bytes are waiting, or the device has gone (ReadAll then finds it lost).
    void readyRead();

private:
    std::size_t WriteSome(std::span<const std::uint8_t> bytes);
    void WriteRest();
    void Lose();
    void CloseDevice();

    host::OpenedSerialDevice m_device;
    host::PortDiagnosis m_problem;
    bool m_lost = false;
    QSocketNotifier* m_notifier = nullptr;  // bytes to read
    QSocketNotifier* m_writable = nullptr;  // room for the rest of a frame
    std::vector<std::uint8_t> m_unsent;     // the rest of the last frame the driver took only in part
};
