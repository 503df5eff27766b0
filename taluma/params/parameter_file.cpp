/*
 * One pass over the parameter table drives the lookup, so a result's index is its table row, and
 * keys the table lacks are ignored.
 */
#include "parameter_file.h"

#include "profile_text.h"

std::array<std::string, kParameterCount> ParameterFileTexts(std::string_view file_text)
{
    std::array<std::string, kParameterCount> texts;
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const ParameterInfo& parameter = kParameterTable[row];
        const auto value = FindProfileValue(file_text, kParameterFileSection, parameter.key);
        texts[row] = CutProfileValue(value ? *value : parameter.file_default);
    }
    return texts;
}
