// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_table.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace gimbal {

// What the parameter editor does with values and texts, apart from any window.

// True when every word of the filter (split at blanks) occurs in at least one of the texts,
// Latin letters compared without regard to case. An empty filter matches everything.
bool MatchesFilter(std::string_view filter, std::initializer_list<std::string_view> texts);

// A real's step: one unit of its last shown decimal (1, or 0.1 for a ratio). A page is a tenth
// of its range, rounded to that decimal (25.5 is 26 for a gain of 0-255, 1.0 for a ratio).
double ValueStep(const ParameterInfo& parameter);
double PageStep(const ParameterInfo& parameter);

// The text a real's field shows after `steps` steps (negative: down) from what its text reads
// as, limited to the range; `pages` counts pages instead.
std::string SteppedValueText(const ParameterInfo& parameter, std::string_view text, int steps);
std::string PagedValueText(const ParameterInfo& parameter, std::string_view text, int pages);

// The range of a real in its text form, "0 – 255" or "0.0 – 10.0".
std::string RangeText(const ParameterInfo& parameter);

}  // namespace gimbal
