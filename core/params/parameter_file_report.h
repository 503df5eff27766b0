// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language.h"
#include "parameter_file.h"

#include <string>

namespace gimbal {

// What the status line says about a parameter file after a load, in the run's language.

// The text number of the refusal of a file that holds nothing to take (no "[Param]" section, or
// not one known key in it); 0 when the file can be taken.
int ParameterFileRefusalText(const ParameterFileReading& reading);

// What was wrong with a file that was taken, counted: "Parameter File Incomplete: 66 Keys
// Missing, 1 Unreadable" when keys are missing, "Parameter File Has Faults: 2 Out Of Range" when
// only their values are wrong. Empty for a complete file.
std::string ParameterFileFaultText(const ParameterFileReading& reading, texts::Language language);

// The status line after the load: the refusal, the faults or "Open Parameter From File Ok", and
// whether it is a fault (shown in red).
struct ParameterFileStatus {
    std::string text;
    bool fault;
};
ParameterFileStatus ParameterFileLoadStatus(const ParameterFileReading& reading, texts::Language language);

}  // namespace gimbal
