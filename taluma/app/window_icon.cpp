// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_icon.h"

#include <QPainter>

void DrawTalumaEmblem(QPainter& painter, const QRectF& square)
{
    // Paired with the restore at the end, so the caller's pen, brush and transform come back
    // unchanged.
    painter.save();
    painter.translate(square.topLeft());
    // The shapes are laid out on a 32 by 32 grid. In a 64 pixel square the scale is 2, so the
    // ring's pen of 3 becomes 6 pixels wide.
    painter.scale(square.width() / 32.0, square.height() / 32.0);
    painter.setPen(QPen(QColor(40, 60, 120), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(3, 3, 26, 26));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 30));
    painter.drawEllipse(QRectF(10, 10, 12, 12));
    painter.setBrush(QColor(120, 170, 230));
    painter.drawEllipse(QRectF(13, 13, 6, 6));
    painter.restore();
}

QPixmap TalumaIconPixmap(int size)
{
    QPixmap picture(size, size);
    // A new pixmap has undefined contents; the fill keeps the area around the ring clear.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawTalumaEmblem(painter, QRectF(0, 0, size, size));
    painter.end();
    return picture;
}

QIcon TalumaIcon()
{
    QIcon icon;
    // Each size is drawn afresh instead of scaled from one picture, which keeps the small ones
    // sharp.
    for (const int size : {16, 32, 64})
        icon.addPixmap(TalumaIconPixmap(size));
    return icon;
}
