// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor_recording.h"

#include "atomic_file.h"
#include "parameter_file.h"
#include "telemetry_columns.h"

#include <chrono>
#include <cstdio>
#include <ctime>

using namespace gimbal;

namespace gimbalctl {

namespace {

// Now, in UTC, as ISO 8601 with milliseconds.
std::string UtcNowText()
{
    // Seconds and milliseconds come from this one reading; two readings could fall on either side
    // of a second and disagree.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps only the part below a second: 1234567 ms leaves 567.
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // Written over the terminator that strftime left. The date and time take 19 characters and
    // ".567Z" adds 5, so 24 and the terminator fit in 32.
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(milliseconds));
    return text;
}

}  // namespace

bool MonitorRecording::Start(const std::string& csv_path)
{
    path_ = csv_path;
    files_ = SideFilesOf(csv_path);
    // The event log must exist before WriteEvents reads its text, which the next statement does.
    events_.emplace(UtcNowText());
    return Check(csv_.Open(csv_path) && csv_.AppendLine(TelemetryCsvHeader()), csv_.Failure()) && WriteEvents();
}

bool MonitorRecording::Write(MonitorOperation& monitor, const MonitorOperation::Sample& sample,
                             std::string_view csv_line)
{
    // The entries are handed out once, so the parameter file is written a single time, ahead of
    // the CSV line of that call.
    if (const std::optional<ParameterFileEntries> entries = monitor.TakeDownloadedParameters()) {
        std::string error;
        if (!Check(host::ReplaceFileContents(files_.parameters, NewParameterFileText(*entries), &error), error))
            return false;
    }
    // The first frame begins the link; a loss and a return are events.
    if (sample.telemetry && sample.link_alive != link_alive_) {
        // The old value is saved before heard_ is set, so the first change only marks the
        // beginning. A later change to false is recorded as a loss, and one back to true as a
        // return.
        const bool begun = heard_;
        heard_ = true;
        link_alive_ = sample.link_alive;
        if (begun) {
            const double seconds = std::chrono::duration<double>(sample.elapsed).count();
            if (link_alive_)
                events_->LinkReturned(seconds);
            else
                events_->LinkLost(seconds);
            if (!WriteEvents())
                return false;
        }
    }
    return Check(csv_.AppendLine(csv_line), csv_.Failure());
}

bool MonitorRecording::WriteEvents()
{
    std::string error;
    // The file is replaced whole with the log's current text, not appended to.
    return Check(host::ReplaceFileContents(files_.events, events_->Text(), &error), error);
}

bool MonitorRecording::Check(bool written, const std::string& error)
{
    // Only the first failure is kept, so a later one cannot hide the cause. The result passes
    // through, which lets callers chain checks.
    if (!written && failure_.empty())
        failure_ = "cannot write " + path_ + ": " + error;
    return written;
}

}  // namespace gimbalctl
