// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_file_values.h"

#include "gimbal_link.h"
#include "parameter_text.h"

#include <algorithm>

using namespace gimbal;

namespace gimbalctl {

// Turns parameter values from a file, a record or KEY=VALUE operands into one common form, a row
// of optional numbers in table order, and merges, formats and compares such rows. For a comparison
// the file's rows are laid over the gimbal's with Overlaid, ShownEntries makes texts of the
// result, and CompareEntries sets these against the gimbal's texts. An empty row means "not given"
// and differs from a given 0 until Reals and Integers turn it into 0.
bool ParameterValues::Complete() const
{
    return std::all_of(rows.begin(), rows.end(), [](const std::optional<double>& value) { return value.has_value(); });
}

ParameterSet ParameterValues::Reals() const
{
    // Reals and Integers split the table by IsReal, so a row skipped here is filled there. Since
    // an empty row comes out as 0, a caller that must not lose held values overlays them first.
    ParameterSet reals;
    for (std::size_t row = 0; row < kParameterCount; ++row)
        if (IsReal(kParameterTable[row].kind))
            reals.SetReal(row, rows[row].value_or(0));
    return reals;
}

std::array<std::int32_t, kParameterCount> ParameterValues::Integers() const
{
    std::array<std::int32_t, kParameterCount> integers{};
    for (std::size_t row = 0; row < kParameterCount; ++row)
        if (!IsReal(kParameterTable[row].kind))
            integers[row] = static_cast<std::int32_t>(rows[row].value_or(0));
    return integers;
}

ParameterValues FileValues(const ParameterFileReading& reading)
{
    ParameterValues values;
    for (std::size_t row = 0; row < kParameterCount; ++row)
        if (reading.keys[row].state != ParameterFileKeyState::Missing)
            values.rows[row] = reading.keys[row].value;
    return values;
}

ParameterValues RecordValues(const ParameterSet& record)
{
    ParameterValues values;
    for (std::size_t row = 0; row < kParameterCount; ++row)
        values.rows[row] = IsReal(kParameterTable[row].kind) ? record.Real(row) : record.Integer(row);
    return values;
}

ParameterValues Overlaid(const ParameterValues& base, const ParameterValues& over)
{
    // The test is for presence, not for the number: 5 in base stays 5 under an empty row, but
    // becomes 0 under a given 0.
    ParameterValues values = base;
    for (std::size_t row = 0; row < kParameterCount; ++row)
        if (over.rows[row])
            values.rows[row] = over.rows[row];
    return values;
}

ParsedAssignments ParseAssignments(std::span<const std::string> operands)
{
    ParameterValues values;
    for (const std::string& operand : operands) {
        // Without '=' the key is the whole operand, as substr takes npos for "to the end"; the
        // test on npos below still rejects it.
        const std::size_t equals = operand.find('=');
        const std::string key = operand.substr(0, equals);
        const std::optional<std::size_t> row = FindParameter(key);
        if (equals == std::string::npos || !row)
            return {std::nullopt,
                    "\"" + operand + "\" is not KEY=VALUE with a parameter's key; see 'gimbalctl params list'"};
        const std::string text = operand.substr(equals + 1);
        const bool real = IsReal(kParameterTable[*row].kind);
        const ParameterValueRange range = AcceptedRange(*row);
        const double value = real ? ParseNumber(text) : ParseInteger(text);
        // The clamped value is dropped and just its inside flag used, so an operand out of range
        // is an error here, where a file's value is limited.
        if (!(real ? IsWholeNumber(text) : IsWholeInteger(text)) || !ClampToRange(value, range.min, range.max).inside) {
            const std::string wanted = real ? "a number" : "a whole number";
            const std::string upper =
                range.max >= 0x7fffffff ? std::string("up") : "to " + FormatParameter(kParameterTable[*row], range.max);
            return {std::nullopt, key + " needs " + wanted + " from " +
                                      FormatParameter(kParameterTable[*row], range.min) + " " + upper + ", not \"" +
                                      text + "\""};
        }
        values.rows[*row] = value;
    }
    return {values, {}};
}

ParameterFileEntries ShownEntries(const ParameterValues& values)
{
    ParameterSet shown;
    ToolGimbalView view(shown);
    view.Load(values.Reals(), values.Integers());
    return MakeParameterFileEntries(shown, view.Integers());
}

std::vector<ParameterDifference> CompareEntries(const ParameterFileEntries& gimbal, const ParameterFileEntries& file,
                                                const ParameterValues& file_values)
{
    std::vector<ParameterDifference> differences;
    for (std::size_t row = 0; row < gimbal.size() && row < file.size(); ++row) {
        // This test comes first because a lacking key was overlaid with the gimbal's own value, so
        // its texts would agree and the row would go unreported.
        if (!file_values.rows[row])
            differences.push_back({gimbal[row].first, gimbal[row].second, std::nullopt});
        else if (gimbal[row].second != file[row].second)
            differences.push_back({gimbal[row].first, gimbal[row].second, file[row].second});
    }
    return differences;
}

}  // namespace gimbalctl
