// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_side_files.h"

#include "parameter_changes.h"
#include "parameter_file.h"
#include "parameter_table.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace gimbal {

RecordingSideFiles SideFilesOf(std::string_view csv_path)
{
    std::string stem(csv_path);
    const std::size_t slash = stem.rfind('/');
    const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
    if (stem.size() >= name_at + 5) {
        std::string extension = stem.substr(stem.size() - 4);
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".csv")
            stem.resize(stem.size() - 4);
    }
    return {stem + ".qzpf", stem + ".events.csv"};
}

std::string RecordingParameterFileText(const ParameterSet& parameters)
{
    return NewParameterFileText(RecordFileEntries(parameters));
}

RecordingEvents::RecordingEvents(std::string_view started_utc) : text_("seconds,event,detail\n")
{
    Add(0.0, "start", started_utc);
}

void RecordingEvents::Add(double seconds, std::string_view event, std::string_view detail)
{
    char number[32];
    const auto written =
        std::to_chars(number, number + sizeof number, std::max(0.0, seconds), std::chars_format::fixed, 3);
    text_.append(number, written.ptr);
    text_ += ',';
    text_ += event;
    text_ += ',';
    // A detail holds no line end; a comma or a quote in it is quoted as CSV quotes.
    if (detail.find_first_of(",\"") == std::string_view::npos) {
        text_ += detail;
    } else {
        text_ += '"';
        for (const char c : detail) {
            if (c == '"')
                text_ += '"';
            text_ += c;
        }
        text_ += '"';
    }
    text_ += '\n';
}

void RecordingEvents::Upload(double seconds, const ParameterSet& before, const ParameterSet& after)
{
    std::string changed;
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const std::string now = ParameterValueText(after, row);
        if (now == ParameterValueText(before, row))
            continue;
        if (!changed.empty())
            changed += ' ';
        changed += kParameterTable[row].key;
        changed += '=';
        changed += now;
    }
    Add(seconds, "upload", changed);
}

void RecordingEvents::ParametersRead(double seconds)
{
    Add(seconds, "parameters_read", "");
}

void RecordingEvents::LinkLost(double seconds)
{
    Add(seconds, "link_lost", "");
}

void RecordingEvents::LinkReturned(double seconds)
{
    Add(seconds, "link_returned", "");
}

void RecordingEvents::Command(double seconds, std::string_view outcome)
{
    Add(seconds, "command", outcome);
}

}  // namespace gimbal
