// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_set.h"
#include "parameter_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gimbal {

// The parameter file (extension qzpf): an initialisation file whose section "Param" holds the 68
// keys of the parameter table, written in table order with their text forms.

inline constexpr std::string_view kParameterFileSection = "Param";

// What one key of the file says.
enum class ParameterFileKeyState {
    Present,     // the key is there and its whole text is a value inside its range
    Missing,     // the section lacks the key
    Unreadable,  // the text is not wholly a number of the key's kind ("abc", "12abc", "", "1.5"
                 // for a flag); it reads as far as it is a number, "abc" as 0
    OutOfRange,  // the text is a number outside the key's range, which a load limits
};

struct ParameterFileKey {
    ParameterFileKeyState state = ParameterFileKeyState::Missing;
    // The value text as found, cut to the longest value an initialisation file yields; empty
    // when the key is missing.
    std::string text;
    // What the text reads as: ParseNumber for reals, ParseInteger for selectors and flags, not
    // limited to the range; 0 when the key is missing.
    double value = 0;
};

// The range a key's values are taken in: a real's closed range from the table; 0 and 1 for a
// flag; for a sensor-axis index -1 (nothing chosen) up to its list's last item, 2. A gimbal or
// camera type's list is filled from the settings, so any position from -1 up is taken for it.
struct ParameterValueRange {
    double min;
    double max;
};
ParameterValueRange AcceptedRange(std::size_t row);

// A parameter file's text as the loads read it: the first "[Param]" section, with the matching
// rules of profile_text.h, and for each table row what its key says.
struct ParameterFileReading {
    bool has_section = false;    // the text holds a "[Param]" section (it may be empty)
    std::size_t known_keys = 0;  // keys of the table found in that section, whatever their text
    std::array<ParameterFileKey, kParameterCount> keys{};  // by table row

    // Rows in that state, in table order.
    std::vector<std::size_t> RowsIn(ParameterFileKeyState state) const;
    std::size_t CountOf(ParameterFileKeyState state) const;
    // Nothing in the text can be taken: no section, or not one known key in it. A load changes
    // nothing then.
    bool Refused() const { return !has_section || known_keys == 0; }
    // Every key present with a readable value inside its range.
    bool Complete() const { return CountOf(ParameterFileKeyState::Present) == kParameterCount; }
};

ParameterFileReading ReadParameterFile(std::string_view file_text);

// A file that was read for a load, and what it held as the load took it.
struct ParameterFileLoad {
    std::string path;
    ParameterFileReading reading;
};

using ParameterFileEntries = std::vector<std::pair<std::string, std::string>>;

// The 68 key=value entries a save writes, in table order: each real of `parameters` in its text
// form, each selector and flag from `integers` (indexed by table row; the rows of reals are not
// read) as a decimal integer. The integers come apart because the window keeps them in its lists
// and check boxes, not in the record.
ParameterFileEntries MakeParameterFileEntries(const ParameterSet& parameters,
                                              const std::array<std::int32_t, kParameterCount>& integers);

// The text of a new parameter file holding the entries, as a save into a file that did not exist
// writes it.
std::string NewParameterFileText(const ParameterFileEntries& entries);

}  // namespace gimbal
