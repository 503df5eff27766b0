// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_file.h"
#include "parameter_set.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gimbalctl {

// Values to give the gimbal, by table row: reals as numbers, selectors and flags as integers. A
// row without one keeps what the gimbal holds.
struct ParameterValues {
    std::array<std::optional<double>, gimbal::kParameterCount> rows{};

    // Every row has a value.
    bool Complete() const;
    // The values as the window's load takes them: reals into a record, selectors and flags by
    // table row; 0 for a row without a value.
    gimbal::ParameterSet Reals() const;
    std::array<std::int32_t, gimbal::kParameterCount> Integers() const;
};

// The keys a parameter file holds, read as the window's load reads them (an unreadable number as
// far as it reads, a value out of range as it stands); none for the keys it lacks.
ParameterValues FileValues(const gimbal::ParameterFileReading& reading);

// Every row of a record (what the gimbal holds), as it stands.
ParameterValues RecordValues(const gimbal::ParameterSet& record);

// base with every value that over has put in its place.
ParameterValues Overlaid(const ParameterValues& base, const ParameterValues& over);

// KEY=VALUE operands (params set): each key a parameter of the table, each value wholly a number
// of the key's kind inside the range it is taken in. Nothing and the error in one line when one
// is not; a key given twice takes its last value.
struct ParsedAssignments {
    std::optional<ParameterValues> values;
    std::string error;
};
ParsedAssignments ParseAssignments(std::span<const std::string> operands);

// The entries a save would write right after loading these values (limited and rounded as the
// edit fields show them).
gimbal::ParameterFileEntries ShownEntries(const ParameterValues& values);

// One parameter whose text differs between the gimbal and a file; a file that lacks the key has
// no text for it.
struct ParameterDifference {
    std::string key;
    std::string gimbal;
    std::optional<std::string> file;
};
// The entries of the gimbal against those the file gives, in table order: a row whose texts
// differ, and a row the file lacks.
std::vector<ParameterDifference> CompareEntries(const gimbal::ParameterFileEntries& gimbal,
                                                const gimbal::ParameterFileEntries& file,
                                                const ParameterValues& file_values);

}  // namespace gimbalctl
