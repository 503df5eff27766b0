// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_file_values.h"

#include "gimbal_link.h"
#include "parameter_text.h"

using namespace gimbal;

namespace gimbalctl {

ParameterFileValues ReadParameterFileValues(std::string_view file_text)
{
    ParameterFileValues values;
    const ParameterFileReading reading = ReadParameterFile(file_text);
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const ParameterFileKey& key = reading.keys[row];
        const std::string_view text =
            key.state == ParameterFileKeyState::Missing ? kParameterTable[row].file_default : key.text;
        if (IsReal(kParameterTable[row].kind))
            values.reals.SetReal(row, ParseNumber(text));
        else
            values.integers[row] = ParseInteger(text);
    }
    return values;
}

ParameterFileEntries ShownEntries(const ParameterFileValues& values)
{
    ParameterSet shown;
    ToolGimbalView view(shown);
    view.Load(values.reals, values.integers);
    return MakeParameterFileEntries(shown, view.Integers());
}

std::vector<ParameterDifference> CompareEntries(const ParameterFileEntries& gimbal, const ParameterFileEntries& file)
{
    std::vector<ParameterDifference> differences;
    for (std::size_t row = 0; row < gimbal.size() && row < file.size(); ++row) {
        if (gimbal[row].second != file[row].second)
            differences.push_back({gimbal[row].first, gimbal[row].second, file[row].second});
    }
    return differences;
}

}  // namespace gimbalctl
