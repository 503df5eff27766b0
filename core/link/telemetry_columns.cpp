// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry_columns.h"

#include "telemetry_signals.h"

#include <charconv>
#include <cstddef>

namespace gimbal {

namespace {

// Writes a telemetry record as one line of comma-separated values, and the header line that goes
// with it. Both walk the same table, kColumns, so a value and its name share a position. For each
// column AppendCell picks the value by the column's source, and signals and cells also need the
// column's index. A value the record does not carry adds nothing, but its comma is still written,
// so a line keeps as many cells as the header.
enum class Source {
    kSeconds,
    kGimbalState,
    kErrorCode,
    kSignal,
    kCell,
    kLinkAlive,
    kFramesSent,
    kFramesReceived,
    kCrcFailures,
    kResynchronisations,
    kLinkLosses,
};

struct Column {
    std::string_view name;
    Source source;
    std::size_t index = 0;  // of the signal or the cell
};

// A signal's column carries the signal's name; a misspelt one does not compile.
consteval Column SignalColumn(std::string_view name)
{
    // On an unknown name value() would throw, which a constant expression cannot do, so
    // compilation stops here. "roll" gives index 0 and "gyro_x" index 9.
    return {name, Source::kSignal, FindTelemetrySignal(name).value()};
}

// The order here is the order of the file and need not follow kTelemetrySignals, since signals are
// looked up by name. gyro_x and gyr_x are two different signals: the first comes from the status
// section, the second from the common one.
constexpr Column kColumns[] = {
    {"seconds", Source::kSeconds},
    {"state", Source::kGimbalState},
    {"error_code", Source::kErrorCode},
    SignalColumn("roll"),
    SignalColumn("pitch"),
    SignalColumn("yaw"),
    SignalColumn("gyro_x"),
    SignalColumn("gyro_y"),
    SignalColumn("gyro_z"),
    SignalColumn("acc_x"),
    SignalColumn("acc_y"),
    SignalColumn("acc_z"),
    SignalColumn("temperature"),
    {"link_alive", Source::kLinkAlive},
    {"frames_sent", Source::kFramesSent},
    {"frames_received", Source::kFramesReceived},
    {"crc_failures", Source::kCrcFailures},
    {"resynchronisations", Source::kResynchronisations},
    {"link_losses", Source::kLinkLosses},
    // Added after the columns above had been read by scripts: only ever appended.
    SignalColumn("gyr_x"),
    SignalColumn("gyr_y"),
    SignalColumn("gyr_z"),
    SignalColumn("angle_1"),
    SignalColumn("angle_2"),
    SignalColumn("angle_3"),
    SignalColumn("power_1"),
    SignalColumn("power_2"),
    SignalColumn("power_3"),
    SignalColumn("temp_control_output"),
    {"cell_00", Source::kCell, 0},
    {"cell_01", Source::kCell, 1},
    {"cell_02", Source::kCell, 2},
    {"cell_03", Source::kCell, 3},
    {"cell_04", Source::kCell, 4},
    {"cell_05", Source::kCell, 5},
    {"cell_06", Source::kCell, 6},
    {"cell_07", Source::kCell, 7},
    {"cell_08", Source::kCell, 8},
    {"cell_09", Source::kCell, 9},
    {"cell_10", Source::kCell, 10},
    {"cell_11", Source::kCell, 11},
    {"cell_12", Source::kCell, 12},
    {"cell_13", Source::kCell, 13},
    {"cell_14", Source::kCell, 14},
    {"cell_15", Source::kCell, 15},
};

// The format arguments go straight to std::to_chars: none for a count, a notation and a precision
// for a real. to_chars ignores the locale, so a decimal point never turns into a comma that would
// split the cell.
template <typename Value, typename... Format>
void Append(std::string& line, Value value, Format... format)
{
    char text[48];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, format...);
    // A value too long for the buffer leaves the cell empty, as the buffer's content is then
    // unspecified.
    if (error == std::errc())
        line.append(text, end);
}

// The member pointer chooses the counter and its type gives Count, so one body serves the 64-bit
// counters and the 32-bit link_losses.
template <typename Count>
void AppendCount(std::string& line, const std::optional<LinkCounts>& counts, Count LinkCounts::*count)
{
    if (counts)
        Append(line, (*counts).*count);
}

void AppendCell(std::string& line, const Column& column, const TelemetryRecord& record)
{
    const GimbalTelemetry& telemetry = record.telemetry;
    const bool common = record.carried.common;
    switch (column.source) {
    case Source::kSeconds:
        // Fixed notation with three decimals: 1.5 is written as 1.500.
        Append(line, record.seconds, std::chars_format::fixed, 3);
        return;
    case Source::kGimbalState:
        if (common)
            Append(line, telemetry.gimbal_state);
        return;
    case Source::kErrorCode:
        if (common)
            Append(line, telemetry.error_code);
        return;
    case Source::kSignal: {
        const TelemetrySignal& signal = kTelemetrySignals[column.index];
        // The signal's own section decides, so in one line the roll cell may be filled while
        // temperature stays empty.
        if (record.carried.Carries(signal.section))
            line += SignalValueText(signal, telemetry.*signal.field);
        return;
    }
    case Source::kCell:
        if (record.carried.cells)
            Append(line, telemetry.cells[column.index]);
        return;
    case Source::kLinkAlive:
        // Both branches are characters, so a digit is appended. This cell is filled whatever
        // sections the record carries.
        line += record.link_alive ? '1' : '0';
        return;
    case Source::kFramesSent:
        return AppendCount(line, record.counts, &LinkCounts::frames_sent);
    case Source::kFramesReceived:
        return AppendCount(line, record.counts, &LinkCounts::frames_received);
    case Source::kCrcFailures:
        return AppendCount(line, record.counts, &LinkCounts::crc_failures);
    case Source::kResynchronisations:
        return AppendCount(line, record.counts, &LinkCounts::resynchronisations);
    case Source::kLinkLosses:
        return AppendCount(line, record.counts, &LinkCounts::link_losses);
    }
}

}  // namespace

bool CarriedSections::Carries(TelemetrySection section) const
{
    switch (section) {
    case TelemetrySection::kCommon:
        return common;
    case TelemetrySection::kStatus:
        return status;
    case TelemetrySection::kCells:
        return cells;
    }
    // Reached only by a value that is none of the enumerators; it counts as not carried.
    return false;
}

std::string TelemetryCsvHeader()
{
    std::string header;
    for (const Column& column : kColumns) {
        if (!header.empty())
            header += ',';
        header += column.name;
    }
    return header;
}

std::string TelemetryCsvLine(const TelemetryRecord& record)
{
    std::string line;
    for (const Column& column : kColumns) {
        // The first column is told by its address, not by an empty line as in the header: a first
        // cell that wrote nothing must still be followed by its comma, or the later values would
        // move one column to the left.
        if (&column != kColumns)
            line += ',';
        AppendCell(line, column, record);
    }
    return line;
}

}  // namespace gimbal
