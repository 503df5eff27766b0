// SPDX-License-Identifier: GPL-3.0-or-later
#include "shown_samples_csv.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace gimbal {

namespace {

// Merges the chosen signals into one table by time. ShownSamplesCsv keeps one span and one
// position per signal, finds the earliest unwritten time, writes it through AppendSeconds, and
// advances the signals that have a sample there. Spans, positions and cells share the order of the
// chosen signals.
void AppendSeconds(std::string& line, double seconds)
{
    char text[48];
    const auto [end, error] = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 3);
    if (error == std::errc())
        line.append(text, end);
}

}  // namespace

std::string ShownSamplesCsv(const TelemetryHistory& history, std::span<const std::size_t> chosen, double first_seconds,
                            double last_seconds)
{
    std::string csv = "seconds";
    std::vector<PlotSampleSpans> spans;
    for (std::size_t signal : chosen) {
        csv.append(",").append(kTelemetrySignals[signal].name);
        spans.push_back(history.Signal(signal).Between(first_seconds, last_seconds));
    }
    csv += '\n';
    // Each signal's samples are in time order: the next line is at the earliest time any of them
    // has not yet written.
    std::vector<std::size_t> next(spans.size(), 0);
    for (;;) {
        double earliest = std::numeric_limits<double>::infinity();
        for (std::size_t column = 0; column < spans.size(); ++column) {
            // Gaps are passed over before times are compared, so a gap alone never makes a line.
            while (next[column] < spans[column].size() && std::isnan(spans[column][next[column]].value))
                ++next[column];
            if (next[column] < spans[column].size())
                earliest = std::min(earliest, spans[column][next[column]].seconds);
        }
        // Infinity is left when every signal has run out.
        if (std::isinf(earliest))
            return csv;
        AppendSeconds(csv, earliest);
        for (std::size_t column = 0; column < spans.size(); ++column) {
            csv += ',';
            // Exact comparison works because earliest was copied from one of these samples, so
            // each line advances at least one signal. With A at 1 and 2 and B at 2, the first line
            // leaves B empty and the second fills both.
            if (next[column] < spans[column].size() && spans[column][next[column]].seconds == earliest) {
                csv += SignalValueText(kTelemetrySignals[chosen[column]], spans[column][next[column]].value);
                ++next[column];
            }
        }
        csv += '\n';
    }
}

}  // namespace gimbal
