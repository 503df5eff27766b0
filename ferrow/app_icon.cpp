// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_icon.h"

#include <QPainter>
#include <QPixmap>

// Draws the icon in a fixed 64 by 64 coordinate system that is scaled to the wanted size, and
// gathers three sizes of it into one QIcon.
QPixmap FerrowIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1F, 0x4E, 0x79));
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    // Yoke of the gimbal.
    painter.setPen(QPen(QColor(0xE8, 0xEE, 0xF4), 5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(32, 9), QPointF(32, 17));
    // QPainter counts angles in sixteenths of a degree, anticlockwise from three o'clock, so 180 *
    // 16 draws the upper half of the circle, open downwards around the camera.
    painter.drawArc(QRectF(12, 14, 40, 40), 0, 180 * 16);

    // Camera body and lens.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE8, 0xEE, 0xF4));
    painter.drawRoundedRect(QRectF(18, 28, 28, 20), 4, 4);
    painter.setBrush(QColor(0xF2, 0x9C, 0x1F));
    painter.drawEllipse(QPointF(32, 38), 6.5, 6.5);
    painter.end();
    return pixmap;
}

QIcon FerrowIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 64})
        icon.addPixmap(FerrowIconPixmap(size));
    return icon;
}
