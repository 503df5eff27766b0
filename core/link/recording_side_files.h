// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_set.h"

#include <string>
#include <string_view>
#include <vector>

namespace gimbal {

// What a telemetry recording NAME.csv keeps beside it, so that it can be read again with what it
// was made with: NAME.qzpf, the gimbal's parameters when it began, and NAME.events.csv, what
// happened while it ran. Taluma and gimbalctl write the same files.

struct RecordingSideFiles {
    std::string parameters;  // NAME.qzpf
    std::string events;      // NAME.events.csv
};

// The side files of a recording at csv_path: its ".csv" (of any case) replaced, or the names
// added to a path without it.
RecordingSideFiles SideFilesOf(std::string_view csv_path);

// The parameter file of what the gimbal held: the text a parameter save writes.
std::string RecordingParameterFileText(const ParameterSet& parameters);

// The events file as it grows: the header "seconds,event,detail", then one line per event, its
// seconds counted from the recording's start with three decimals (as the recording's own).
class RecordingEvents {
public:
    // The first event, at 0: "start" with the time of day it began (UTC, ISO 8601).
    explicit RecordingEvents(std::string_view started_utc);

    // The gimbal has acknowledged an upload: each key it changed with its new value
    // ("m_roll_pid_kp=1.60 m_pitch_pid_kp=0.80"), against what it held before.
    void Upload(double seconds, const ParameterSet& before, const ParameterSet& after);
    // What the gimbal held was not known when the recording began, and has now been read: the
    // parameter file holds it from then on.
    void ParametersRead(double seconds);
    void LinkLost(double seconds);
    void LinkReturned(double seconds);
    // A command's outcome, as the acknowledgement's text says it ("Gimbal Run Ok").
    void Command(double seconds, std::string_view outcome);

    const std::string& Text() const { return text_; }

private:
    void Add(double seconds, std::string_view event, std::string_view detail);

    std::string text_;
};

// An events file read back: each line after the header that has its three cells (a detail in
// quotes unquoted); others are left out.
struct RecordingEvent {
    double seconds = 0.0;
    std::string event;
    std::string detail;
};
std::vector<RecordingEvent> ReadRecordingEvents(std::string_view text);

// The parameters whose values differ between two parameter files, in table order, with the text
// each file holds (empty where a file lacks the key).
struct ParameterDifference {
    std::string key;
    std::string first;
    std::string second;
};
std::vector<ParameterDifference> DifferingParameters(std::string_view first_file, std::string_view second_file);

}  // namespace gimbal
