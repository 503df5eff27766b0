// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry_recorder.h"

bool TelemetryRecorder::Start(const QString& path)
{
    // Any earlier recording is closed first: a QFile must not be open when its name changes or
    // when it is opened again.
    Stop();
    path_ = path;
    lines_ = 0;
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return WriteLine(gimbal::TelemetryCsvHeader());
}

bool TelemetryRecorder::Write(const gimbal::TelemetryRecord& record)
{
    if (!Recording() || !WriteLine(gimbal::TelemetryCsvLine(record)))
        return false;
    ++lines_;
    return true;
}

bool TelemetryRecorder::WriteLine(const std::string& line)
{
    // write gives -1 or a short count on failure, and && then skips the newline and the flush.
    const bool written =
        file_.write(line.data(), static_cast<qint64>(line.size())) == static_cast<qint64>(line.size()) &&
        file_.putChar('\n') && file_.flush();
    // A failed header ends the recording just as a failed record does.
    if (!written)
        Stop();
    return written;
}

void TelemetryRecorder::Stop()
{
    if (file_.isOpen())
        file_.close();
}
