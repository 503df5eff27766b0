// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

// The palette of a field whose value is no longer current: its text, and the filled part and handle
// of a slider, in the palette's own disabled colours (which every desktop palette keeps legible,
// light or dark); its background as it was. The field stays enabled: it keeps its focus and
// keyboard, only its look says that the value is old.
QPalette StalePalette(const QPalette& palette);
