// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gimbal_operations.h"
#include "line_file.h"
#include "recording_side_files.h"

#include <optional>
#include <string>
#include <string_view>

namespace gimbalctl {

// The CSV file of "monitor --csv" and its side files, as Taluma's recording writes them: whole
// lines only, NAME.qzpf once the link's first download has come, NAME.events.csv (the start,
// each link loss and return) replaced after each event. Each call that writes returns false once
// a file could not be written, and Failure() says why.
class MonitorRecording {
public:
    // Creates the files of a recording into csv_path.
    bool Start(const std::string& csv_path);
    // One sample's line, and what the monitor has brought meanwhile.
    bool Write(MonitorOperation& monitor, const MonitorOperation::Sample& sample, std::string_view csv_line);
    const std::string& Failure() const { return failure_; }

private:
    bool WriteEvents();
    bool Check(bool written, const std::string& error);

    std::string path_;
    gimbal::RecordingSideFiles files_;
    host::LineFile csv_;
    std::optional<gimbal::RecordingEvents> events_;
    bool heard_ = false;
    bool link_alive_ = false;
    std::string failure_;
};

}  // namespace gimbalctl
