// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_icon.h"

#include <QPainter>

QPixmap TalumaIconPixmap(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(QPen(QColor(40, 60, 120), 3));
    painter.drawEllipse(QRectF(3, 3, 26, 26));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 30));
    painter.drawEllipse(QRectF(10, 10, 12, 12));
    painter.setBrush(QColor(120, 170, 230));
    painter.drawEllipse(QRectF(13, 13, 6, 6));
    painter.end();
    return picture;
}

QIcon TalumaIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 64})
        icon.addPixmap(TalumaIconPixmap(size));
    return icon;
}
