// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_changes.h"

#include "parameter_text.h"

namespace gimbal {

// Goes through a parameter record row by row, to put its values into text or to find the rows that
// need attention. ParameterValueText makes the text that RecordFileEntries stores and
// ChangedParameters compares, while ValuesOutOfRange tests the numbers themselves. The row is an
// index into kParameterTable and is not checked, so it must be below kParameterCount.
std::string ParameterValueText(const ParameterSet& parameters, std::size_t row)
{
    const ParameterInfo& parameter = kParameterTable[row];
    const double value = IsReal(parameter.kind) ? parameters.Real(row) : parameters.Integer(row);
    return FormatParameter(parameter, value);
}

ParameterFileEntries RecordFileEntries(const ParameterSet& record)
{
    ParameterFileEntries entries;
    entries.reserve(kParameterCount);
    for (std::size_t row = 0; row < kParameterCount; ++row)
        entries.emplace_back(std::string(kParameterTable[row].key), ParameterValueText(record, row));
    return entries;
}

std::vector<std::size_t> ChangedParameters(const ParameterTexts& shown, const ParameterSet& gimbal)
{
    std::vector<std::size_t> changed;
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        // Texts are compared as they stand, not as numbers: a shown "5.0" differs from "5" and
        // lists the row.
        if (shown[row] != ParameterValueText(gimbal, row))
            changed.push_back(row);
    }
    return changed;
}

std::vector<std::size_t> ValuesOutOfRange(const ParameterSet& gimbal, const ListSizes& list_sizes)
{
    std::vector<std::size_t> outside;
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const ParameterInfo& parameter = kParameterTable[row];
        bool held = true;
        switch (parameter.kind) {
        case ParameterKind::Number:
        case ParameterKind::Ratio:
            // Only the verdict is used here; the clamped value is dropped and the record stays as
            // it is.
            held = ClampToRange(gimbal.Real(row), parameter.min, parameter.max).inside;
            break;
        case ParameterKind::Selector:
            // A list of 3 items accepts -1 to 2, and an empty list only -1.
            held = gimbal.Integer(row) >= -1 && gimbal.Integer(row) < list_sizes[row];
            break;
        case ParameterKind::Flag:
            held = gimbal.Integer(row) == 0 || gimbal.Integer(row) == 1;
            break;
        }
        if (!held)
            outside.push_back(row);
    }
    return outside;
}

}  // namespace gimbal
