// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_file.h"

#include "parameter_text.h"
#include "profile_text.h"

#include <algorithm>
#include <limits>

namespace gimbal {

namespace {

// Filled from the table at compile time, so position and table row are the same number;
// ReadParameterFile depends on that when it uses the values found for these keys by row.
constexpr std::array<std::string_view, kParameterCount> kParameterKeys = [] {
    std::array<std::string_view, kParameterCount> keys{};
    for (std::size_t row = 0; row < kParameterCount; ++row)
        keys[row] = kParameterTable[row].key;
    return keys;
}();

// The three keys are resolved while compiling, so renaming one of them in the table stops the
// build here rather than quietly changing which rows get the short range.
bool IsSensorIndex(std::size_t row)
{
    return row == ParameterKey("m_sensor_x_index").index || row == ParameterKey("m_sensor_y_index").index ||
           row == ParameterKey("m_sensor_z_index").index;
}

ParameterFileKey ReadKey(std::size_t row, const std::string& found)
{
    const ParameterInfo& parameter = kParameterTable[row];
    ParameterFileKey key;
    key.text = CutProfileValue(found);
    const bool real = IsReal(parameter.kind);
    // Parsed before the text is judged, so an unreadable key still carries its leading number:
    // "12abc" gives 12.
    key.value = real ? ParseNumber(key.text) : ParseInteger(key.text);
    const ParameterValueRange range = AcceptedRange(row);
    // Form is tested before range, so "300abc" for a gain is Unreadable, not OutOfRange.
    // ClampToRange serves only for its inside flag; the value stays as read, so "300" is kept as
    // 300 and limiting it is left to whoever takes it.
    if (!(real ? IsWholeNumber(key.text) : IsWholeInteger(key.text)))
        key.state = ParameterFileKeyState::Unreadable;
    else if (!ClampToRange(key.value, range.min, range.max).inside)
        key.state = ParameterFileKeyState::OutOfRange;
    else
        key.state = ParameterFileKeyState::Present;
    return key;
}

}  // namespace

ParameterValueRange AcceptedRange(std::size_t row)
{
    const ParameterInfo& parameter = kParameterTable[row];
    switch (parameter.kind) {
    case ParameterKind::Number:
    case ParameterKind::Ratio:
        return {parameter.min, parameter.max};
    case ParameterKind::Flag:
        return {0, 1};
    case ParameterKind::Selector:
        // Selector rows hold 0 for both bounds in the table, so their range is made below instead
        // of being read from it.
        break;
    }
    return {-1, IsSensorIndex(row) ? 2.0 : static_cast<double>(std::numeric_limits<std::int32_t>::max())};
}

std::vector<std::size_t> ParameterFileReading::RowsIn(ParameterFileKeyState state) const
{
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < kParameterCount; ++row)
        if (keys[row].state == state)
            rows.push_back(row);
    return rows;
}

// Equals the size of RowsIn for the same state, without building the list.
std::size_t ParameterFileReading::CountOf(ParameterFileKeyState state) const
{
    return static_cast<std::size_t>(
        std::count_if(keys.begin(), keys.end(), [state](const ParameterFileKey& key) { return key.state == state; }));
}

ParameterFileReading ReadParameterFile(std::string_view file_text)
{
    ParameterFileReading reading;
    reading.has_section = HasProfileSection(file_text, kParameterFileSection);
    // The keys keep their defaults here: all 68 count as Missing and known_keys is 0, so Refused()
    // holds.
    if (!reading.has_section)
        return reading;
    const auto found = FindProfileValues(file_text, kParameterFileSection, kParameterKeys);
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        // A row without a value keeps the default state, Missing.
        if (!found[row])
            continue;
        reading.keys[row] = ReadKey(row, *found[row]);
        // Counted whatever state ReadKey gave, so a file whose one known key is unreadable is
        // still not refused.
        ++reading.known_keys;
    }
    return reading;
}

ParameterFileEntries MakeParameterFileEntries(const ParameterSet& parameters,
                                              const std::array<std::int32_t, kParameterCount>& integers)
{
    ParameterFileEntries entries;
    entries.reserve(kParameterCount);
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const ParameterInfo& parameter = kParameterTable[row];
        // A double holds every 32-bit integer exactly, so selectors and flags pass through this
        // common type unchanged, -1 included.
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
