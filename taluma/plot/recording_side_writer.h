// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_set.h"
#include "recording_side_files.h"

#include <optional>
#include <string>
#include <string_view>

// Writes a recording's side files as it runs: NAME.qzpf with what the gimbal held when it began
// (or, when that was not yet known, as soon as it is), and NAME.events.csv, replaced whole through
// the atomic-file helper after each event, so that either file on disk is always complete.
//
// Each call that writes returns why a file could not be written, or an empty text.
// Window thread only.
class RecordingSideWriter {
public:
    // started_utc: the time of day the recording began, ISO 8601 in UTC. held: what the gimbal
    // holds now, if known.
    std::string Start(const std::string& csv_path, std::string_view started_utc, const gimbal::ParameterSet* held);
    void Stop();
    bool Running() const { return events_.has_value(); }
    const gimbal::RecordingSideFiles& Files() const { return files_; }

    // What the gimbal holds has changed: read back by a download, or acknowledged after an upload
    // (an event with the keys it changed).
    std::string GimbalParameters(double seconds, const gimbal::ParameterSet& held, bool uploaded);
    std::string LinkLost(double seconds);
    std::string LinkReturned(double seconds);
    std::string Command(double seconds, std::string_view outcome);

private:
    std::string WriteParameters(const gimbal::ParameterSet& held);
    std::string WriteEvents();

    gimbal::RecordingSideFiles files_;
    std::optional<gimbal::RecordingEvents> events_;
    std::optional<gimbal::ParameterSet> held_;
};
