// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_side_files.h"

#include "parameter_changes.h"
#include "parameter_file.h"
#include "parameter_table.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace gimbal {

// Names a recording's companion files, builds their text, and reads or compares it again later.
// RecordingEvents gathers its log in memory, and each event goes through Add, which alone decides
// the form of a line. ReadRecordingEvents undoes that form, so a change to the separators or the
// quoting in one needs the same change in the other.
RecordingSideFiles SideFilesOf(std::string_view csv_path)
{
    std::string stem(csv_path);
    const std::size_t slash = stem.rfind('/');
    const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
    // At least one character must stand before the extension within the last path component.
    // "logs/.csv" has 9 characters and needs 10, so it keeps its name and gives "logs/.csv.qzpf",
    // while "logs/a.CSV" gives "logs/a.qzpf".
    if (stem.size() >= name_at + 5) {
        std::string extension = stem.substr(stem.size() - 4);
        // The lambda takes unsigned char because std::tolower is undefined for negative values,
        // which a plain char above 127 can be.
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
    // Add only appends, so the header must already be in text_ at this point.
    Add(0.0, "start", started_utc);
}

void RecordingEvents::Add(double seconds, std::string_view event, std::string_view detail)
{
    char number[32];
    // A negative time is written as 0.000, and 1.5 as 1.500. std::to_chars uses a decimal point in
    // every locale, which keeps the comma free as separator, and writes no terminator, so
    // written.ptr marks the end.
    const auto written =
        std::to_chars(number, number + sizeof number, std::max(0.0, seconds), std::chars_format::fixed, 3);
    text_.append(number, written.ptr);
    text_ += ',';
    // The event name is not quoted, so it must hold no comma; the callers here pass fixed words.
    text_ += event;
    text_ += ',';
    // A detail holds no line end; a comma or a quote in it is quoted as CSV quotes.
    if (detail.find_first_of(",\"") == std::string_view::npos) {
        text_ += detail;
    } else {
        text_ += '"';
        for (const char c : detail) {
            // An inner quote is doubled: the detail a"b is written as "a""b".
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
        // Values are compared in their text form, so a difference too small to show there is not
        // logged.
        const std::string now = ParameterValueText(after, row);
        if (now == ParameterValueText(before, row))
            continue;
        if (!changed.empty())
            changed += ' ';
        changed += kParameterTable[row].key;
        changed += '=';
        changed += now;
    }
    // An upload that changed nothing is still logged, with an empty detail.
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

std::vector<RecordingEvent> ReadRecordingEvents(std::string_view text)
{
    std::vector<RecordingEvent> events;
    // The first line is skipped unread as the header; a text without a line end therefore gives no
    // events.
    std::size_t at = text.find('\n');
    // The test for npos must come first, because npos + 1 wraps to 0. The second test ends the
    // loop at a final line end.
    while (at != std::string_view::npos && at + 1 < text.size()) {
        const std::size_t begin = at + 1;
        at = text.find('\n', begin);
        std::string_view line = text.substr(begin, at == std::string_view::npos ? std::string_view::npos : at - begin);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::size_t first_comma = line.find(',');
        // Only the first two commas separate cells; later ones belong to the detail, even when it
        // is unquoted.
        const std::size_t second_comma =
            first_comma == std::string_view::npos ? first_comma : line.find(',', first_comma + 1);
        if (second_comma == std::string_view::npos)
            continue;
        RecordingEvent event;
        const std::string_view seconds = line.substr(0, first_comma);
        const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), event.seconds);
        // The number must fill its whole cell: for "1.5x" parsing stops at the x, and the line is
        // dropped.
        if (error != std::errc() || end != seconds.data() + seconds.size())
            continue;
        event.event = line.substr(first_comma + 1, second_comma - first_comma - 1);
        std::string_view detail = line.substr(second_comma + 1);
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one.
        if (detail.size() >= 2 && detail.front() == '"' && detail.back() == '"') {
            detail = detail.substr(1, detail.size() - 2);
            for (std::size_t index = 0; index < detail.size(); ++index) {
                event.detail += detail[index];
                // Of a doubled quote the first is kept and the second skipped, so a""b becomes
                // a"b; a single inner quote stays as it is.
                if (detail[index] == '"' && index + 1 < detail.size() && detail[index + 1] == '"')
                    ++index;
            }
        } else {
            event.detail = detail;
        }
        events.push_back(std::move(event));
    }
    return events;
}

std::vector<ParameterDifference> DifferingParameters(std::string_view first_file, std::string_view second_file)
{
    const ParameterFileReading first = ReadParameterFile(first_file);
    const ParameterFileReading second = ReadParameterFile(second_file);
    std::vector<ParameterDifference> differences;
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        // Both readings are indexed by table row, so a key is compared with itself, and one
        // missing from both files is not listed.
        if (first.keys[row].text != second.keys[row].text)
            differences.push_back({std::string(kParameterTable[row].key), first.keys[row].text, second.keys[row].text});
    }
    return differences;
}

}  // namespace gimbal
