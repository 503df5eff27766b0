// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_set.h"
#include "recording_side_writer.h"
#include "telemetry_history.h"
#include "telemetry_listener.h"
#include "telemetry_recorder.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Where the telemetry goes beyond the main window's fields: into the live plot's history, and into
// a telemetry recording while one runs: one line per applied frame, timed from the recording's
// start. Both take the time the frame arrived on the monotonic clock, told before the frame is
// applied, so that frames the window takes in a batch keep the spacing they came with. The frame
// session reports to it as its listener; the main window tells it of a port closed.
//
// Window thread only.
class TelemetryFeed : public gimbal::TelemetryListener {
public:
    using Clock = std::chrono::steady_clock;

    TelemetryFeed();

    // The frame about to be applied arrived then: what it brings is timed so. Without it (or for
    // what does not come with a frame) the time is now.
    void OnFrameArrived(Clock::time_point arrived);
    void OnSectionWritten(gimbal::TelemetrySection section, const gimbal::GimbalTelemetry& telemetry) override;
    void OnFrameApplied(const gimbal::GimbalTelemetry& telemetry) override;
    void OnLinkLost() override;
    void OnCommandAcknowledged(std::uint8_t ack_code) override;
    // What the gimbal holds has changed: read back by a download, or acknowledged after an upload.
    // A running recording notes an upload, with the keys it changed, in its events.
    void OnGimbalParameters(const gimbal::ParameterSet& held, bool uploaded);
    // The port was closed: nothing more comes, so the curves break here and a recording ends.
    // (A lost link, the device pulled out included, does not end it: it goes on when frames
    // return.)
    void OnPortClosed();

    // Starts a recording into the file NAME.csv (ending one that runs), with its side files
    // NAME.qzpf (what the gimbal holds, from the source below) and NAME.events.csv; false, with
    // RecordingFailure() saying why, when one of them cannot be written.
    bool StartRecording(const QString& path);
    void StopRecording();
    bool Recording() const { return recorder_.Recording(); }
    const TelemetryRecorder& Recorder() const { return recorder_; }
    // Seconds since the running or last recording began, up to now or to its end.
    double RecordingSeconds() const;
    // The last recording stopped because its file could no longer be written.
    bool RecordingFailed() const { return recording_failed_now_; }
    // Why the last recording could not start or go on ("write: No space left on device").
    const std::string& RecordingFailure() const { return recording_failure_; }
    // Where a recording finds what the gimbal holds when it begins: nothing when not yet known.
    void SetGimbalParametersSource(std::function<const gimbal::ParameterSet*()> source)
    {
        gimbal_parameters_ = std::move(source);
    }
    // The side files of the running or last recording.
    const gimbal::RecordingSideFiles& SideFiles() const { return side_files_.Files(); }
    // Called when a recording stops because its file can no longer be written.
    void SetRecordingFailureHandler(std::function<void()> handler) { recording_failed_ = std::move(handler); }
    // Where the link's counters are read, in this run; a recording writes them counted from its
    // start. Without a source their cells stay empty.
    void SetLinkCountsSource(std::function<gimbal::LinkCounts()> source) { link_counts_ = std::move(source); }

    const gimbal::TelemetryHistory& History() const { return history_; }
    // Seconds on the history's time axis, now, and at a time of the monotonic clock.
    double Now() const;
    double SecondsAt(Clock::time_point time) const;
    // Grows with every change of the history: a plot repaints only when it has grown.
    std::uint64_t Revision() const { return revision_; }
    // Frames applied since the program started.
    std::uint64_t FramesApplied() const { return frames_applied_; }

private:
    // The time of the frame being applied, or now.
    double FrameSeconds() const;
    // Ends the recording, which cannot go on for the reason.
    void FailRecording(const std::string& reason);
    // True when a side file was written; else the recording has ended.
    bool KeepSideFile(const std::string& failure);

    Clock::time_point origin_;
    std::optional<double> frame_seconds_;
    gimbal::TelemetryHistory history_;
    TelemetryRecorder recorder_;
    RecordingSideWriter side_files_;
    std::function<const gimbal::ParameterSet*()> gimbal_parameters_;
    std::string recording_failure_;
    // A loss has been noted in the events and the return has not.
    bool link_lost_in_recording_ = false;
    std::uint64_t revision_ = 0;
    std::uint64_t frames_applied_ = 0;
    // Sections the gimbal has sent since the recording began: the others are written empty.
    gimbal::CarriedSections carried_;
    double recording_start_ = 0.0;
    gimbal::LinkCounts counts_at_start_;
    std::function<gimbal::LinkCounts()> link_counts_;
    double recording_end_ = 0.0;
    bool recording_failed_now_ = false;
    std::function<void()> recording_failed_;
};
