// SPDX-License-Identifier: GPL-3.0-or-later
#include "stale_palette.h"

// Works on a copy: five roles take their Disabled brush in the Active and Inactive groups alike,
// so the look holds with or without window focus.
QPalette StalePalette(const QPalette& palette)
{
    QPalette stale = palette;
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::Highlight, QPalette::Button}) {
        const QBrush disabled = palette.brush(QPalette::Disabled, role);
        stale.setBrush(QPalette::Active, role, disabled);
        stale.setBrush(QPalette::Inactive, role, disabled);
    }
    return stale;
}
