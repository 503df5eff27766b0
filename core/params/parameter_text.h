// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_table.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gimbal {

// The text forms of parameter values, as the edit fields and the parameter file hold them.
// Independent of the process locale: the decimal point is always a period.

// The real number written at the start of the text: leading white space, an optional sign,
// digits with an optional period, an optional exponent (e, E, d or D, optional sign, digits).
// Reading stops at the first character that does not fit; no digits at the start gives 0.
// A magnitude beyond the largest double gives the largest double of that sign.
double ParseNumber(std::string_view text);

// The same for selectors and flags, integers only: leading white space, optional sign, decimal
// digits; no digits gives 0. Values beyond 32 bits give the nearer 32-bit limit.
std::int32_t ParseInteger(std::string_view text);

// True when the whole text is the number that ParseNumber (or ParseInteger) reads: nothing but
// blanks before and after it, and at least one digit. "12abc", "abc", "" and, for integers,
// "1.5" are not.
bool IsWholeNumber(std::string_view text);
bool IsWholeInteger(std::string_view text);

struct ClampResult {
    double value;  // the value, or the bound it was limited to
    bool inside;   // false when it was limited
};

// Limits a value to [min, max]; the bounds themselves are inside.
ClampResult ClampToRange(double value, double min, double max);

// The text form of a value of the parameter: a real in fixed point with the parameter's number
// of decimals, an exact half rounded away from zero (12.5 gives "13", 0.25 gives "0.3"); a
// selector or flag as a decimal integer ("-1" when nothing is chosen).
std::string FormatParameter(const ParameterInfo& parameter, double value);
std::string FormatParameter(ParameterKey key, double value);

}  // namespace gimbal
