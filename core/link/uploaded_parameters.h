// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parameter_set.h"

namespace gimbal {

// What the gimbal holds once it has acknowledged an upload of the record, as a download would
// bring it back: each value as its wire byte carries it (12.7 went out as 12, 2.36 as 2.3, a
// list with nothing chosen as 255, which comes back as -1).
ParameterSet UploadedParameters(const ParameterSet& record);

}  // namespace gimbal
