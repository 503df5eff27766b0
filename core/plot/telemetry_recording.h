// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "signal_ring.h"
#include "telemetry_signals.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gimbal {

// A telemetry recording (Taluma's or gimbalctl's CSV) read once into a compact form: the seconds
// of each line, and per signal of kTelemetrySignals one value per line, stored as floats, not a
// number where the line leaves the cell empty. An hour at 100 lines a second takes about a
// twentieth of the file's size per signal column.
struct TelemetryRecording {
    // Lines that do not parse: their number in the file (the header is line 1) and why.
    enum class Fault {
        kCellCount,     // more or fewer cells than the header names (a cut last line too)
        kNotANumber,    // a cell of seconds or of a signal that is not wholly a number
        kTimeGoesBack,  // seconds earlier than the line before
    };
    struct BadLine {
        std::size_t line;
        Fault fault;
    };
    static constexpr std::size_t kBadLinesNamed = 20;

    std::vector<double> seconds;
    std::array<std::vector<float>, kTelemetrySignals.size()> values;
    // Where the seconds jump by more than kGapSeconds the link was lost: the curves break there.
    static constexpr double kGapSeconds = 0.25;

    // The header's signal columns that the recording lacks, by name; "seconds" too, when it is
    // missing (and then no line is read).
    std::vector<std::string> missing_columns;
    std::size_t bad_line_count = 0;
    std::vector<BadLine> bad_lines;  // the first kBadLinesNamed
    bool has_header = false;

    std::size_t Lines() const { return seconds.size(); }
    bool HasSignal(std::size_t signal) const { return !values[signal].empty(); }
    // The first line at or after the time, and the first after it.
    std::size_t LowerLine(double time) const;
    std::size_t UpperLine(double time) const;
    // The signal's samples between the times, in out (cleared first): one per line that holds a
    // value, and a gap (a value that is not a number) where the seconds jump.
    void SamplesBetween(std::size_t signal, double first_seconds, double last_seconds,
                        std::vector<PlotSample>& out) const;
};

// Reads the bytes of a recording. A pure function over bytes: no file, no clock.
TelemetryRecording ReadTelemetryRecording(std::string_view bytes);

}  // namespace gimbal
