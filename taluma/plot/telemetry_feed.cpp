// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry_feed.h"

#include "command_table.h"
#include "text_table.h"

#include <QDateTime>

#include <algorithm>

using namespace gimbal;

// Puts history samples and recording rows on one time axis, the seconds since construction on a
// steady clock. A frame passes through OnFrameArrived, then OnSectionWritten for its sections,
// then OnFrameApplied, which writes the row and forgets the arrival time. A write that fails
// during a recording ends it through FailRecording, while StartRecording reports its own failures
// by returning false.
TelemetryFeed::TelemetryFeed() : origin_(Clock::now())
{}

double TelemetryFeed::SecondsAt(Clock::time_point time) const
{
    return std::chrono::duration<double>(time - origin_).count();
}

double TelemetryFeed::Now() const
{
    return SecondsAt(Clock::now());
}

void TelemetryFeed::OnFrameArrived(Clock::time_point arrived)
{
    frame_seconds_ = SecondsAt(arrived);
}

double TelemetryFeed::FrameSeconds() const
{
    return frame_seconds_ ? *frame_seconds_ : Now();
}

void TelemetryFeed::OnSectionWritten(TelemetrySection section, const GimbalTelemetry& telemetry)
{
    history_.Record(FrameSeconds(), section, telemetry);
    ++revision_;
    // The flags add up over a recording and are cleared in StartRecording, so a section seen once
    // stays marked in later rows.
    switch (section) {
    case TelemetrySection::kCommon:
        carried_.common = true;
        break;
    case TelemetrySection::kStatus:
        carried_.status = true;
        break;
    case TelemetrySection::kCells:
        carried_.cells = true;
        break;
    }
}

void TelemetryFeed::OnFrameApplied(const GimbalTelemetry& telemetry)
{
    ++frames_applied_;
    const double seconds = FrameSeconds();
    // Cleared even when nothing is recorded: a later event without a frame would otherwise be
    // given this frame's old time.
    frame_seconds_.reset();
    if (!recorder_.Recording())
        return;
    if (link_lost_in_recording_) {
        link_lost_in_recording_ = false;
        // The link's return is noted before the frame's row. On failure the recorder has already
        // been stopped, so no row may follow.
        if (!KeepSideFile(side_files_.LinkReturned(std::max(0.0, seconds - recording_start_))))
            return;
    }
    TelemetryRecord record;
    // A frame that came just before the recording began, and was applied after, counts from its
    // start.
    record.seconds = std::max(0.0, seconds - recording_start_);
    record.telemetry = telemetry;
    record.carried = carried_;
    // A frame has just passed its check.
    record.link_alive = true;
    if (link_counts_) {
        const LinkCounts now = link_counts_();
        // With 1200 frames sent at the start and 1250 now, the row says 50.
        record.counts = LinkCounts{now.frames_sent - counts_at_start_.frames_sent,
                                   now.frames_received - counts_at_start_.frames_received,
                                   now.crc_failures - counts_at_start_.crc_failures,
                                   now.resynchronisations - counts_at_start_.resynchronisations,
                                   now.link_losses - counts_at_start_.link_losses};
    }
    if (!recorder_.Write(record))
        FailRecording(recorder_.Failure());
}

void TelemetryFeed::FailRecording(const std::string& reason)
{
    // Both writers are stopped and the reason is stored before the handler runs, so it finds the
    // recording ended.
    recorder_.Stop();
    side_files_.Stop();
    recording_end_ = Now();
    recording_failed_now_ = true;
    recording_failure_ = reason;
    if (recording_failed_)
        recording_failed_();
}

bool TelemetryFeed::KeepSideFile(const std::string& failure)
{
    if (failure.empty())
        return true;
    FailRecording(failure);
    return false;
}

void TelemetryFeed::OnLinkLost()
{
    history_.MarkLinkLost(Now());
    ++revision_;
    // The flag stays set until a frame is applied, so repeated losses in between make one event.
    if (recorder_.Recording() && !link_lost_in_recording_) {
        link_lost_in_recording_ = true;
        KeepSideFile(side_files_.LinkLost(Now() - recording_start_));
    }
}

void TelemetryFeed::OnCommandAcknowledged(std::uint8_t ack_code)
{
    if (!recorder_.Recording())
        return;
    if (const std::optional<Acknowledgement> ack = LookupAcknowledgement(ack_code)) {
        // A frame that arrived at 9.98 in a recording begun at 10.00 gives 0, not -0.02.
        const double seconds = std::max(0.0, FrameSeconds() - recording_start_);
        KeepSideFile(side_files_.Command(seconds, texts::LookupText(ack->text_number, texts::Language::English)));
    }
}

void TelemetryFeed::OnGimbalParameters(const ParameterSet& held, bool uploaded)
{
    if (recorder_.Recording())
        KeepSideFile(side_files_.GimbalParameters(Now() - recording_start_, held, uploaded));
}

void TelemetryFeed::OnPortClosed()
{
    // The loss comes first: once the recording has stopped, OnLinkLost would no longer note it
    // there.
    OnLinkLost();
    StopRecording();
}

bool TelemetryFeed::StartRecording(const QString& path)
{
    StopRecording();
    carried_ = {};
    recording_failed_now_ = false;
    recording_failure_.clear();
    link_lost_in_recording_ = false;
    const QString started = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    recording_start_ = Now();
    // Start and end are equal, so a failed start leaves a length of 0.
    recording_end_ = recording_start_;
    if (link_counts_)
        counts_at_start_ = link_counts_();
    if (!recorder_.Start(path)) {
        recording_failure_ = recorder_.Failure();
        return false;
    }
    const std::string failure = side_files_.Start(path.toStdString(), started.toStdString(),
                                                  gimbal_parameters_ ? gimbal_parameters_() : nullptr);
    if (!failure.empty()) {
        // The recorder is already running here and must not go on without its side files.
        recorder_.Stop();
        side_files_.Stop();
        recording_failure_ = failure;
        return false;
    }
    return true;
}

void TelemetryFeed::StopRecording()
{
    // A second stop must not move the end and lengthen a finished recording.
    if (!recorder_.Recording())
        return;
    recorder_.Stop();
    side_files_.Stop();
    recording_end_ = Now();
}

double TelemetryFeed::RecordingSeconds() const
{
    return (recorder_.Recording() ? Now() : recording_end_) - recording_start_;
}
