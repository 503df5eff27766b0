// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_changes.h"
#include "parameter_file.h"

#include <cstddef>
#include <string>
#include <vector>

namespace gimbal {

// A parameter file against what the window holds, row by row, before any of it is taken.

enum class FileComparisonKind {
    Differs,     // the file's value, in its text form, is not what the window shows
    Missing,     // the file lacks the key
    Unreadable,  // the key's text is not wholly a number of its kind
};

struct FileComparisonRow {
    std::size_t row;  // table row
    FileComparisonKind kind;
    // What taking the row would write: the file's value in its text form (1.0 and 1 are alike),
    // or for an unreadable key its text as found. Empty for a missing key.
    std::string file_text;
    // Taken unless the user says otherwise: the differing values; a missing key has nothing to
    // take and an unreadable one is left to the user.
    bool checked;
};

// In table order. The window's texts are read in their text form too, so a typed 12.7 matches a
// file's 13. A refused reading (no section, no known key) gives no rows.
std::vector<FileComparisonRow> CompareWithWindow(const ParameterFileReading& file, const ParameterTexts& window);

}  // namespace gimbal
