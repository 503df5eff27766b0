// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_file_report.h"

#include "filled_text.h"
#include "text_table.h"

#include <vector>

using namespace texts;

namespace gimbal {

int ParameterFileRefusalText(const ParameterFileReading& reading)
{
    // Tested first because a text without the section also has no known keys and would otherwise
    // get the other message.
    if (!reading.has_section)
        return IDS_PARAMETER_FILE_NO_SECTION;
    // 0 means no refusal, and ParameterFileLoadStatus tests the result as a condition, so no
    // refusal text may have the number 0.
    return reading.known_keys == 0 ? IDS_PARAMETER_FILE_NO_KNOWN_KEY : 0;
}

std::string ParameterFileFaultText(const ParameterFileReading& reading, Language language)
{
    using State = ParameterFileKeyState;
    const std::size_t missing = reading.CountOf(State::Missing);
    std::vector<std::string> counts;
    if (missing == 1)
        counts.emplace_back(LookupText(IDS_PARAMETER_KEY_MISSING, language));
    else if (missing > 1)
        counts.push_back(FillText(LookupText(IDS_PARAMETER_KEYS_MISSING, language), {std::to_string(missing)}));
    // The array order is the order in the status line, after the missing keys.
    const std::pair<State, int> others[] = {{State::Unreadable, IDS_PARAMETER_KEYS_UNREADABLE},
                                            {State::OutOfRange, IDS_PARAMETER_KEYS_OUT_OF_RANGE}};
    for (const auto& [state, text] : others)
        if (const std::size_t count = reading.CountOf(state); count > 0)
            counts.push_back(FillText(LookupText(text, language), {std::to_string(count)}));
    if (counts.empty())
        return {};
    std::string joined;
    // The separator goes before each count except the first, which finds the joined text still
    // empty.
    for (const std::string& count : counts)
        joined += (joined.empty() ? "" : LookupText(IDS_PARAMETER_COUNT_SEPARATOR, language)) + count;
    // Missing keys decide the heading even when other faults are present: one missing and two out
    // of range give the incomplete heading with both counts.
    return FillText(LookupText(missing > 0 ? IDS_PARAMETER_FILE_INCOMPLETE : IDS_PARAMETER_FILE_FAULTY, language),
                    {joined});
}

ParameterFileStatus ParameterFileLoadStatus(const ParameterFileReading& reading, Language language)
{
    // Must come before the fault text: a reading without a section has 68 missing keys and would
    // be reported as merely incomplete.
    if (const int refusal = ParameterFileRefusalText(reading))
        return {LookupText(refusal, language), true};
    std::string faults = ParameterFileFaultText(reading, language);
    // Each key is in one of four states and three of them are counted as faults, so an empty text
    // means that all keys are Present.
    if (faults.empty())
        return {LookupText(IDS_OPEN_PARAMETER_FILE_OK, language), false};
    return {std::move(faults), true};
}

}  // namespace gimbal
