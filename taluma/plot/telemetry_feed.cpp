// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry_feed.h"

using namespace gimbal;

TelemetryFeed::TelemetryFeed()
{
    clock_.start();
}

double TelemetryFeed::Now() const
{
    return static_cast<double>(clock_.nsecsElapsed()) / 1e9;
}

void TelemetryFeed::OnSectionWritten(TelemetrySection section, const GimbalTelemetry& telemetry)
{
    history_.Record(Now(), section, telemetry);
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
    if (!recorder_.Recording())
        return;
    TelemetryRecord record;
    record.seconds = Now() - recording_start_;
    record.telemetry = telemetry;
    record.carried = carried_;
    // A frame has just passed its check.
    record.link_alive = true;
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
