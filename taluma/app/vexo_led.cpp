// SPDX-License-Identifier: GPL-3.0-or-later
#include "vexo_led.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <utility>

CVexoLed::CVexoLed(QWidget* parent) : QWidget(parent), m_colour(palette().color(QPalette::Button))
{
    setAccessibleDescription(ColourName());
}

void CVexoLed::SetColor(const QColor& colour)
{
    if (!isVisible() || colour == m_colour)
        return;
    m_colour = colour;
    // Must follow the assignment, as ColourName() reads m_colour.
    setAccessibleDescription(ColourName());
    update();
}

QString CVexoLed::ColourName() const
{
    static const std::array<std::pair<QColor, const char*>, 3> kNamed = {{
        {QColor(255, 0, 255), "magenta"},
        {QColor(0, 0, 255), "blue"},
        {QColor(255, 0, 0), "red"},
    }};
    // Compared with the palette as it is now and tested before the table, so a button face that
    // equals a named colour still reads "off".
    if (m_colour == palette().color(QPalette::Button))
        return QStringLiteral("off");
    for (const auto& [colour, name] : kNamed) {
        if (m_colour == colour)
            return QString::fromLatin1(name);
    }
    // A colour outside the table is described by its hex form, such as "#00ff00" for pure green.
    return m_colour.name();
}

// Drawn off screen and copied in one step, so the lamp never shows half a repaint.
void CVexoLed::paintEvent(QPaintEvent*)
{
    // The image has the widget's full size and no alpha, so every pixel of the lamp is covered.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(m_colour);
    QPainter(this).drawImage(0, 0, image);
}
