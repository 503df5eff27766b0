// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_set.h"
#include "parameter_table.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gimbal {

// The parameter file (extension qzpf): an initialisation file whose section "Param" holds the 68
// keys of the parameter table, written in table order with their text forms.

inline constexpr std::string_view kParameterFileSection = "Param";

// The value texts of the 68 keys in table order, as a load reads them from the file's text: the
// key's value, or the table's default when the section or the key is missing, each cut to the
// longest value an initialisation file yields.
std::array<std::string, kParameterCount> ParameterFileTexts(std::string_view file_text);

using ParameterFileEntries = std::vector<std::pair<std::string, std::string>>;

// The 68 key=value entries a save writes, in table order: each real of `parameters` in its text
// form, each selector and flag from `integers` (indexed by table row; the rows of reals are not
// read) as a decimal integer. The integers come apart because the window keeps them in its lists
// and check boxes, not in the record.
ParameterFileEntries MakeParameterFileEntries(const ParameterSet& parameters,
                                              const std::array<std::int32_t, kParameterCount>& integers);

// The text of a new parameter file holding the entries, as a save into a file that did not exist
// writes it.
std::string NewParameterFileText(const ParameterFileEntries& entries);

}  // namespace gimbal
