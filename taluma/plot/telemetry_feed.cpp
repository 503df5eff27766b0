// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry_feed.h"

#include <algorithm>

using namespace gimbal;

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
    frame_seconds_.reset();
    if (!recorder_.Recording())
        return;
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
        record.counts = LinkCounts{now.frames_sent - counts_at_start_.frames_sent,
                                   now.frames_received - counts_at_start_.frames_received,
                                   now.crc_failures - counts_at_start_.crc_failures,
                                   now.resynchronisations - counts_at_start_.resynchronisations,
                                   now.link_losses - counts_at_start_.link_losses};
    }
    if (!recorder_.Write(record)) {
        recording_end_ = Now();
        recording_failed_now_ = true;
        if (recording_failed_)
            recording_failed_();
    }
}

void TelemetryFeed::OnLinkLost()
{
    history_.MarkLinkLost(Now());
    ++revision_;
}

void TelemetryFeed::OnPortClosed()
{
    OnLinkLost();
    StopRecording();
}

bool TelemetryFeed::StartRecording(const QString& path)
{
    carried_ = {};
    recording_failed_now_ = false;
    recording_start_ = Now();
    recording_end_ = recording_start_;
    if (link_counts_)
        counts_at_start_ = link_counts_();
    return recorder_.Start(path);
}

void TelemetryFeed::StopRecording()
{
    if (!recorder_.Recording())
        return;
    recorder_.Stop();
    recording_end_ = Now();
}

double TelemetryFeed::RecordingSeconds() const
{
    return (recorder_.Recording() ? Now() : recording_end_) - recording_start_;
}
