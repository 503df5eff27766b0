// SPDX-License-Identifier: GPL-3.0-or-later
// A value no longer current takes the palette's disabled text colours in both states a window
// can be in, light or dark, and keeps its background.
#include "stale_palette.h"

#include <gtest/gtest.h>

namespace {

// Builds a light and a dark palette whose disabled text differs from the normal text, passes each
// through StalePalette, and compares the result with the palette it came from, group by group and
// role by role.
QPalette Palette(const QColor& window, const QColor& text, const QColor& disabled_text)
{
    QPalette palette(window);
    // The constructor derives the other colours from the one it is given, so Base is set
    // explicitly to match the window.
    palette.setColor(QPalette::Base, window);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
        palette.setColor(QPalette::Disabled, role, disabled_text);
    }
    return palette;
}

TEST(StalePaletteTest, TextTakesTheDisabledColourAndTheBackgroundStays)
{
    struct Case {
        const char* name;
        QPalette palette;
    };
    const Case cases[] = {
        {"light", Palette(QColor(239, 239, 239), Qt::black, QColor(190, 190, 190))},
        {"dark", Palette(QColor(40, 40, 40), Qt::white, QColor(127, 127, 127))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPalette stale = StalePalette(c.palette);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
                EXPECT_EQ(stale.color(group, role), c.palette.color(QPalette::Disabled, role));
                // Without this, a case whose disabled and normal colours were equal would pass
                // even if StalePalette changed nothing.
                EXPECT_NE(stale.color(group, role), c.palette.color(group, role));
            }
            // Base lies behind Text and Window behind WindowText, so both backgrounds are
            // compared.
            EXPECT_EQ(stale.color(group, QPalette::Base), c.palette.color(group, QPalette::Base));
            EXPECT_EQ(stale.color(group, QPalette::Window), c.palette.color(group, QPalette::Window));
        }
    }
}

}  // namespace
