// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// Contrast of a text colour on its background, as WCAG 2 measures it: from 1 (none) to 21 (black
// on white). Normal text wants at least 4.5.
inline constexpr double kLegibleContrast = 4.5;

double ContrastRatio(const QColor& text, const QColor& background);

// The colour to write text in on a background. On a light background (a light palette) the
// colour given, always: it is the one the user knows. On a dark one (a dark palette) the colour
// itself when it is legible there, else the first lighter shade of the same hue that is.
QColor LegibleShade(const QColor& text, const QColor& background);
