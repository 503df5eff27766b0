// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "line_file.h"
#include "telemetry_columns.h"

#include <QString>

#include <cstdint>
#include <string>

// A telemetry recording in a file of comma-separated values: the header of TelemetryCsvHeader,
// then one line per record. Every line goes to the file whole as soon as it is written, so the
// file is complete up to its last line whenever it is looked at, and whatever ends the program; a
// line that cannot be written whole is not written at all, and ends the recording.
//
// Window thread only.
class TelemetryRecorder {
public:
    TelemetryRecorder() = default;
    TelemetryRecorder(const TelemetryRecorder&) = delete;
    TelemetryRecorder& operator=(const TelemetryRecorder&) = delete;

    // Creates or empties the file and writes the header; false, recording nothing, when the file
    // cannot be written.
    bool Start(const QString& path);
    // One line; false when it could not be written, and the recording has then stopped.
    bool Write(const gimbal::TelemetryRecord& record);
    // Closes the file; nothing when not recording.
    void Stop();

    bool Recording() const { return file_.IsOpen(); }
    // The file of the recording running or last run, and its lines after the header.
    const QString& Path() const { return path_; }
    std::uint64_t Lines() const { return lines_; }
    // Why the last recording could not be written on ("write: No space left on device"); empty
    // when it could.
    const std::string& Failure() const { return file_.Failure(); }

private:
    host::LineFile file_;
    QString path_;
    std::uint64_t lines_ = 0;
};
