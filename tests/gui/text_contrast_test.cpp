// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_contrast.h"

#include <gtest/gtest.h>

namespace {

TEST(TextContrast, MeasuresAsWcagDoes)
{
    // WCAG divides the lighter luminance plus 0.05 by the darker plus 0.05: black on white gives
    // 1.05 / 0.05 = 21, and equal colours give 1.
    const struct {
        QColor text;
        QColor background;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::white, 1.0},
        {QColor(255, 0, 0), Qt::white, 4.00},
        {QColor(0, 128, 0), Qt::white, 5.14},
        {QColor(0, 0, 255), Qt::white, 8.59},
        {QColor(118, 118, 118), Qt::white, 4.54},  // the lightest grey that passes on white
        {Qt::white, QColor(118, 118, 118), 4.54},  // either way round
    };
    // The expected ratios are rounded to two decimals, hence the tolerance of 0.01.
    for (const auto& c : cases)
        EXPECT_NEAR(ContrastRatio(c.text, c.background), c.ratio, 0.01) << c.text.name().toStdString();
}

TEST(TextContrast, KeepsTheColourOnALightBackgroundAndLightensItOnADarkOne)
{
    const QColor light_backgrounds[] = {Qt::white, QColor(230, 220, 240), QColor(239, 239, 239)};
    const QColor dark_backgrounds[] = {QColor(30, 30, 30), QColor(53, 53, 53), QColor(42, 46, 50)};
    const QColor colours[] = {Qt::red, QColor(0, 128, 0), Qt::magenta, Qt::blue, Qt::black};
    for (const QColor& colour : colours) {
        // Asks for the identical colour, not merely a legible one, so even a slight shift on a
        // light background fails.
        for (const QColor& background : light_backgrounds)
            EXPECT_EQ(LegibleShade(colour, background), colour) << colour.name().toStdString();
        for (const QColor& background : dark_backgrounds) {
            const QColor shade = LegibleShade(colour, background);
            EXPECT_GE(ContrastRatio(shade, background), kLegibleContrast) << colour.name().toStdString();
            // Equality is allowed, because a colour that is legible already may come back
            // unchanged.
            EXPECT_GE(shade.lightness(), colour.lightness());
            // The same hue, only lighter (black has none to keep).
            if (colour != Qt::black && shade != Qt::white) {
                // Qt reports -1 as the hue of a colour without one, which is why a shade that ends
                // up white is left out too. The two degrees leave room for rounding.
                EXPECT_NEAR(shade.hslHue(), colour.hslHue(), 2) << colour.name().toStdString();
            }
        }
    }
    // Already legible on the dark background: unchanged.
    EXPECT_EQ(LegibleShade(QColor(255, 120, 120), QColor(30, 30, 30)), QColor(255, 120, 120));
}

}  // namespace
