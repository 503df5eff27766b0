// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gimbal_telemetry.h"
#include "telemetry_text.h"

#include <cstdint>
#include <optional>
#include <string>

namespace gimbal {

// A telemetry recording as comma-separated values: one header line, then one line per record.
// The columns begin with those gimbalctl's monitor has always written, in their order, so that
// scripts reading an older recording read a newer one too; the columns added later follow them.

// Which sections of the record hold values the gimbal has sent. A value of a section not carried
// is written as an empty cell, never as the record's zero.
struct CarriedSections {
    bool common = false;
    bool status = false;
    bool cells = false;

    bool Carries(TelemetrySection section) const;
};

// The frame link's counters, where the recording program keeps them.
struct LinkCounts {
    std::uint64_t frames_sent = 0;
    std::uint64_t frames_received = 0;  // blocks whose CRC checked
    std::uint64_t crc_failures = 0;
    std::uint64_t resynchronisations = 0;
    std::uint32_t link_losses = 0;
};

struct TelemetryRecord {
    // Since the recording began; written to the millisecond, as frames are stamped when they come,
    // so that a spectrum of the recording sees their spacing.
    double seconds = 0.0;
    GimbalTelemetry telemetry;
    CarriedSections carried;
    bool link_alive = false;
    std::optional<LinkCounts> counts;  // none: their cells are left empty
};

// The header line, without a line end.
std::string TelemetryCsvHeader();
// One line of the record, without a line end: numbers with the decimals their fields show.
std::string TelemetryCsvLine(const TelemetryRecord& record);

}  // namespace gimbal
