// SPDX-License-Identifier: GPL-3.0-or-later
#include "changed_background.h"

#include "text_contrast.h"

#include <gtest/gtest.h>

namespace {

// In a light and in dark palettes the tint is plainly another colour than the background, and
// the palette's text stays legible on it.
TEST(ChangedBackground, StandsOutAndKeepsTheTextLegible)
{
    const struct {
        const char* palette;
        QColor background;
        QColor text;
    } cases[] = {
        {"light", QColor(255, 255, 255), QColor(0, 0, 0)},
        {"light grey", QColor(239, 239, 239), QColor(0, 0, 0)},
        {"dark", QColor(42, 42, 42), QColor(255, 255, 255)},
        {"dark, grey text", QColor(25, 25, 25), QColor(208, 208, 208)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.palette);
        const QColor tint = ChangedBackground(c.background, c.text);
        EXPECT_GE(ContrastRatio(c.text, tint), kLegibleContrast) << tint.name().toStdString();
        EXPECT_GE(ContrastRatio(tint, c.background), 1.15) << tint.name().toStdString();
    }
}

// Text that is barely legible on the background as it is gets no tint that would hide it.
TEST(ChangedBackground, LeavesTheBackgroundWhenNoTintKeepsTheTextLegible)
{
    const QColor background(40, 40, 40);
    const QColor text(150, 150, 150);
    ASSERT_GE(ContrastRatio(text, background), kLegibleContrast);
    EXPECT_EQ(ChangedBackground(background, text), background);
}

}  // namespace
