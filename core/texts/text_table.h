// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language.h"
#include "text_ids.h"

namespace texts {

// The numbered texts that the program shows (status line, gimbal state, message boxes, button
// labels that change at run time, tool tips), in English and Chinese.

// The text with that number in the language, UTF-8; "" when the number has no entry.
const char* LookupText(int number, Language language);

}  // namespace texts
