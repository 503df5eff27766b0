// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry_recorder.h"

// Writes telemetry records to a CSV file, one line each. The state of file_ decides whether a
// recording runs, and lines_ counts appended records without the header.
bool TelemetryRecorder::Start(const QString& path)
{
    Stop();
    path_ = path;
    lines_ = 0;
    return file_.Open(path.toStdString()) && file_.AppendLine(gimbal::TelemetryCsvHeader());
}

bool TelemetryRecorder::Write(const gimbal::TelemetryRecord& record)
{
    if (!Recording() || !file_.AppendLine(gimbal::TelemetryCsvLine(record)))
        return false;
    ++lines_;
    return true;
}

void TelemetryRecorder::Stop()
{
    file_.Close();
}
