// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_file.h"

#include "parameter_text.h"
#include "profile_text.h"

namespace gimbal {

namespace {

constexpr std::array<std::string_view, kParameterCount> kParameterKeys = [] {
    std::array<std::string_view, kParameterCount> keys{};
    for (std::size_t row = 0; row < kParameterCount; ++row)
        keys[row] = kParameterTable[row].key;
    return keys;
}();

}  // namespace

std::array<std::string, kParameterCount> ParameterFileTexts(std::string_view file_text)
{
    const auto values = FindProfileValues(file_text, kParameterFileSection, kParameterKeys);
    std::array<std::string, kParameterCount> texts;
    for (std::size_t row = 0; row < kParameterCount; ++row)
        texts[row] = CutProfileValue(values[row] ? *values[row] : kParameterTable[row].file_default);
    return texts;
}

ParameterFileEntries MakeParameterFileEntries(const ParameterSet& parameters,
                                              const std::array<std::int32_t, kParameterCount>& integers)
{
    ParameterFileEntries entries;
    entries.reserve(kParameterCount);
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const ParameterInfo& parameter = kParameterTable[row];
        const double value = IsReal(parameter.kind) ? parameters.Real(row) : integers[row];
        entries.emplace_back(std::string(parameter.key), FormatParameter(parameter, value));
    }
    return entries;
}

std::string NewParameterFileText(const ParameterFileEntries& entries)
{
    return WithProfileValues("", kParameterFileSection, entries);
}

}  // namespace gimbal
