// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry_recording.h"

#include "telemetry_columns.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace gimbal {

namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr std::size_t kNoSignal = static_cast<std::size_t>(-1);
constexpr std::size_t kSecondsColumn = static_cast<std::size_t>(-2);
// A column of the recording's own that is not plotted (the state, the counters, the cells): a
// number or empty, checked and not kept.
constexpr std::size_t kOtherNumber = static_cast<std::size_t>(-3);

// Whether the recorder's header (what TelemetryCsvHeader gives) names the column. The names are
// taken apart once: a header is checked name by name against them.
bool IsRecordingColumn(std::string_view name)
{
    static const std::string header = TelemetryCsvHeader();
    static const std::vector<std::string_view> columns = [] {
        std::vector<std::string_view> names;
        for (std::size_t from = 0; from <= header.size();) {
            const std::size_t comma = std::min(header.find(',', from), header.size());
            names.push_back(std::string_view(header).substr(from, comma - from));
            from = comma + 1;
        }
        return names;
    }();
    return std::find(columns.begin(), columns.end(), name) != columns.end();
}

// The next line of the text from at, without its line end ("\r\n" too); at moves past it.
std::string_view NextLine(std::string_view text, std::size_t& at, bool& ended)
{
    const std::size_t end = text.find('\n', at);
    ended = end != std::string_view::npos;
    std::string_view line = text.substr(at, ended ? end - at : std::string_view::npos);
    at = ended ? end + 1 : text.size();
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

std::optional<double> ParseCell(std::string_view cell)
{
    double value = 0.0;
    const char* end = cell.data() + cell.size();
    const auto [stop, error] = std::from_chars(cell.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

}  // namespace

TelemetryRecording ReadTelemetryRecording(std::string_view bytes)
{
    TelemetryRecording recording;
    std::size_t at = 0;
    bool ended = false;
    const std::string_view header = NextLine(bytes, at, ended);
    // Which signal each column holds.
    std::vector<std::size_t> column_signal;
    bool seconds_found = false;
    std::array<bool, kTelemetrySignals.size()> found{};
    for (std::size_t from = 0; from <= header.size();) {
        const std::size_t comma = std::min(header.find(',', from), header.size());
        const std::string_view name = header.substr(from, comma - from);
        std::size_t holds = kNoSignal;
        const std::optional<std::size_t> signal = FindTelemetrySignal(name);
        // A column named twice counts where it first stands; the second is read as any other number.
        if (name == "seconds" && !seconds_found) {
            holds = kSecondsColumn;
            seconds_found = true;
        } else if (signal && !found[*signal]) {
            holds = *signal;
            found[*signal] = true;
        } else if (IsRecordingColumn(name)) {
            holds = kOtherNumber;
        }
        column_signal.push_back(holds);
        from = comma + 1;
    }
    recording.has_header = seconds_found;
    if (!seconds_found)
        recording.missing_columns.emplace_back("seconds");
    for (std::size_t signal = 0; signal < kTelemetrySignals.size(); ++signal) {
        if (!found[signal])
            recording.missing_columns.emplace_back(kTelemetrySignals[signal].name);
    }
    if (!seconds_found)
        return recording;

    const std::size_t expected_lines = static_cast<std::size_t>(std::count(bytes.begin() + at, bytes.end(), '\n')) + 1;
    recording.seconds.reserve(expected_lines);
    for (std::size_t signal = 0; signal < kTelemetrySignals.size(); ++signal) {
        if (found[signal])
            recording.values[signal].reserve(expected_lines);
    }

    std::vector<double> cells(column_signal.size());
    const auto fail = [&](std::size_t line, TelemetryRecording::Fault fault) {
        ++recording.bad_line_count;
        if (recording.bad_lines.size() < TelemetryRecording::kBadLinesNamed)
            recording.bad_lines.push_back({line, fault});
    };
    for (std::size_t line_number = 2; at < bytes.size(); ++line_number) {
        const std::string_view line = NextLine(bytes, at, ended);
        if (line.empty() && ended)
            continue;
        std::size_t column = 0;
        bool readable = true;
        std::size_t from = 0;
        for (; from <= line.size() && column < column_signal.size(); ++column) {
            const std::size_t comma = std::min(line.find(',', from), line.size());
            const std::string_view cell = line.substr(from, comma - from);
            from = comma + 1;
            if (column_signal[column] == kNoSignal)
                continue;
            if (cell.empty() && column_signal[column] != kSecondsColumn) {
                cells[column] = kNotANumber;
                continue;
            }
            const std::optional<double> value = ParseCell(cell);
            if (!value) {
                readable = false;
                break;
            }
            cells[column] = *value;
        }
        if (!readable) {
            fail(line_number, TelemetryRecording::Fault::kNotANumber);
            continue;
        }
        if (column != column_signal.size() || from <= line.size()) {
            fail(line_number, TelemetryRecording::Fault::kCellCount);
            continue;
        }
        double seconds = 0.0;
        for (std::size_t index = 0; index < column_signal.size(); ++index) {
            if (column_signal[index] == kSecondsColumn)
                seconds = cells[index];
        }
        if (!recording.seconds.empty() && seconds < recording.seconds.back()) {
            fail(line_number, TelemetryRecording::Fault::kTimeGoesBack);
            continue;
        }
        recording.seconds.push_back(seconds);
        for (std::size_t index = 0; index < column_signal.size(); ++index) {
            const std::size_t signal = column_signal[index];
            if (signal < kTelemetrySignals.size())
                recording.values[signal].push_back(static_cast<float>(cells[index]));
        }
    }
    return recording;
}

std::size_t TelemetryRecording::LowerLine(double time) const
{
    return static_cast<std::size_t>(std::lower_bound(seconds.begin(), seconds.end(), time) - seconds.begin());
}

std::size_t TelemetryRecording::UpperLine(double time) const
{
    return static_cast<std::size_t>(std::upper_bound(seconds.begin(), seconds.end(), time) - seconds.begin());
}

void TelemetryRecording::SamplesBetween(std::size_t signal, double first_seconds, double last_seconds,
                                        std::vector<PlotSample>& out) const
{
    out.clear();
    if (!HasSignal(signal))
        return;
    const std::vector<float>& column = values[signal];
    const std::size_t end = UpperLine(last_seconds);
    double previous = kNotANumber;
    for (std::size_t line = LowerLine(first_seconds); line < end; ++line) {
        if (!std::isnan(previous) && seconds[line] - previous > kGapSeconds)
            out.push_back({previous, kNotANumber});
        previous = seconds[line];
        if (!std::isnan(column[line]))
            out.push_back({seconds[line], column[line]});
    }
}

}  // namespace gimbal
