// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_file_comparison.h"

#include "parameter_text.h"

namespace gimbal {

namespace {

// The text form a value takes in its control.
std::string TextForm(const ParameterInfo& parameter, double value)
{
    // Values of selectors and flags come from ParseInteger, which limits them to 32 bits, so this
    // cast loses nothing.
    return IsReal(parameter.kind) ? FormatParameter(parameter, value)
                                  : std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace

std::vector<FileComparisonRow> CompareWithWindow(const ParameterFileReading& file, const ParameterTexts& window)
{
    std::vector<FileComparisonRow> rows;
    // Without this return, a text with no section would yield 68 Missing rows.
    if (file.Refused())
        return rows;
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const ParameterInfo& parameter = kParameterTable[row];
        const ParameterFileKey& key = file.keys[row];
        switch (key.state) {
        case ParameterFileKeyState::Missing:
            rows.push_back({row, FileComparisonKind::Missing, std::string(), false});
            break;
        case ParameterFileKeyState::Unreadable:
            rows.push_back({row, FileComparisonKind::Unreadable, key.text, false});
            break;
        case ParameterFileKeyState::Present:
        case ParameterFileKeyState::OutOfRange: {
            // The value is not limited first: "300" for a gain is listed as 300 and differs from a
            // window showing 255.
            const std::string in_file = TextForm(parameter, key.value);
            // A real typed as 1.25 in a ratio field becomes "1.3" and matches a file's 1.3.
            // Selector and flag texts are compared as they stand, so the window must supply them
            // as plain decimals, such as "-1" or "0".
            const std::string shown =
                IsReal(parameter.kind) ? FormatParameter(parameter, ParseNumber(window[row])) : window[row];
            if (in_file != shown)
                rows.push_back({row, FileComparisonKind::Differs, in_file, true});
            break;
        }
        }
    }
    return rows;
}

}  // namespace gimbal
