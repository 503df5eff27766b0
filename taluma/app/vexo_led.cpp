#include "vexo_led.h"

#include <QPainter>

CVexoLed::CVexoLed(QWidget* parent)
    : QWidget(parent)
    , m_colour(palette().color(QPalette::Button))
{
}

void CVexoLed::SetColor(const QColor& colour)
{
    if (!isVisible() || colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void CVexoLed::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
}
