// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_file.h"
#include "parameter_set.h"
#include "parameter_table.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace gimbal {

// What the window holds against what the gimbal last reported, compared in the text forms the
// controls show, so that a value counts as changed exactly when its control looks different.

// One text per table row, as the control of the row shows it: an edit field's text as it
// stands, a list's chosen position or a box's check state in its text form ("-1" for nothing
// chosen).
using ParameterTexts = std::array<std::string, kParameterCount>;

// The text form of one value of the record: a real with its kind's decimals, a selector or flag
// as an integer.
std::string ParameterValueText(const ParameterSet& parameters, std::size_t row);

// A whole record as the 68 entries of a parameter file, in table order, each value in the text
// form above: the file of what the gimbal holds, as gimbalctl's params get writes it and every
// parameter backup holds it.
ParameterFileEntries RecordFileEntries(const ParameterSet& record);

// Rows, in table order, whose shown text differs from the text form of the gimbal's value.
std::vector<std::size_t> ChangedParameters(const ParameterTexts& shown, const ParameterSet& gimbal);

// How many items each list offers, by table row; only the rows of selectors are read.
using ListSizes = std::array<int, kParameterCount>;

// Rows, in table order, whose value the gimbal holds and the window cannot hold as it is: a real
// outside its range, a flag other than 0 and 1, a list position beyond its list's items (-1,
// nothing chosen, every list can hold). The window holds the nearest it can instead, so each of
// them differs from the gimbal.
std::vector<std::size_t> ValuesOutOfRange(const ParameterSet& gimbal, const ListSizes& list_sizes);

}  // namespace gimbal
