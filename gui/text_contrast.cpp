// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour)
{
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) + 0.0722 * Linear(colour.blueF());
}

}  // namespace

double ContrastRatio(const QColor& text, const QColor& background)
{
    const double first = RelativeLuminance(text);
    const double second = RelativeLuminance(background);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor LegibleShade(const QColor& text, const QColor& background)
{
    // A background is light when black text stands out on it better than white text would.
    const bool light_background = ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background);
    if (light_background || ContrastRatio(text, background) >= kLegibleContrast)
        return text;
    // Lightness in small steps, hue and saturation kept; white at the end is legible on any
    // background darker than the text.
    const QColor hsl = text.toHsl();
    // Greys have no hue (-1), which fromHsl does not take.
    const int hue = std::max(0, hsl.hslHue());
    for (int lightness = hsl.lightness() + 1; lightness <= 255; ++lightness) {
        const QColor shade = QColor::fromHsl(hue, hsl.hslSaturation(), lightness).toRgb();
        if (ContrastRatio(shade, background) >= kLegibleContrast)
            return shade;
    }
    return QColor(Qt::white);
}
