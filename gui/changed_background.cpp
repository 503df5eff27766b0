// SPDX-License-Identifier: GPL-3.0-or-later
#include "changed_background.h"

#include "text_contrast.h"

namespace {

// Finds the strongest amber tint of a background that still leaves the given text legible,
// measuring each blend with ContrastRatio.
const QColor kAmber(255, 191, 0);

// Weight 0 gives `from` and 1 gives `to`; at 0.4 the blue of a white background falls from 1 to
// 0.6.
QColor Mix(const QColor& from, const QColor& to, double weight)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * weight,
                            from.greenF() + (to.greenF() - from.greenF()) * weight,
                            from.blueF() + (to.blueF() - from.blueF()) * weight);
}

}  // namespace

QColor ChangedBackground(const QColor& background, const QColor& text)
{
    // Strongest tint first, so the first legible one is the answer.
    for (int percent = 40; percent >= 10; percent -= 5) {
        const QColor tint = Mix(background, kAmber, percent / 100.0);
        if (ContrastRatio(text, tint) >= kLegibleContrast)
            return tint;
    }
    return background;
}
