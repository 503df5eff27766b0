// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_file.h"
#include "parameter_set.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gimbalctl {

// The values of a parameter file's text, read as the window's load reads them: reals as numbers,
// selectors and flags as integers (indexed by table row), the table's defaults for missing keys.
struct ParameterFileValues {
    gimbal::ParameterSet reals;
    std::array<std::int32_t, gimbal::kParameterCount> integers{};
};
ParameterFileValues ReadParameterFileValues(std::string_view file_text);

// The entries a save would write right after loading these values (limited and rounded as the
// edit fields show them).
gimbal::ParameterFileEntries ShownEntries(const ParameterFileValues& values);

// One parameter whose text differs between the gimbal and a file.
struct ParameterDifference {
    std::string key;
    std::string gimbal;
    std::string file;
};
// Entries of both sides in table order.
std::vector<ParameterDifference> CompareEntries(const gimbal::ParameterFileEntries& gimbal,
                                                const gimbal::ParameterFileEntries& file);

}  // namespace gimbalctl
