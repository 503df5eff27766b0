// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_type_icon.h"

#include "window_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Drawn on a 32 by 32 grid, as the program's icon is, and scaled to size.
template <typename DrawContent>
QPixmap PageIconPixmap(int size, DrawContent drawContent)
{
    QPixmap picture(size, size);
    // A new QPixmap has undefined content, so it is cleared first; the area around the page stays
    // see-through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);

    QPainterPath page;
    // The half coordinates centre the one-unit outline on whole pixels at size 32, which keeps it
    // sharp there.
    page.moveTo(5.5, 1.5);
    page.lineTo(20.5, 1.5);
    page.lineTo(26.5, 7.5);
    page.lineTo(26.5, 30.5);
    page.lineTo(5.5, 30.5);
    page.closeSubpath();
    painter.setPen(QPen(QColor(110, 110, 110), 1));
    painter.setBrush(QColor(250, 250, 250));
    painter.drawPath(page);
    // The fold is left open: filling closes the triangle by itself, while the pen draws just its
    // two inner edges.
    QPainterPath fold;
    fold.moveTo(20.5, 1.5);
    fold.lineTo(20.5, 7.5);
    fold.lineTo(26.5, 7.5);
    painter.setBrush(QColor(215, 215, 215));
    painter.drawPath(fold);

    drawContent(painter);
    DrawTalumaEmblem(painter, QRectF(9, 16, 14, 14));
    // Painting must have ended before the pixmap is handed out.
    painter.end();
    return picture;
}

}  // namespace

QPixmap ParameterFileIconPixmap(int size)
{
    return PageIconPixmap(size, [](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        for (const int y : {5, 9, 13}) {
            painter.setBrush(QColor(40, 60, 120));
            painter.drawRect(QRectF(8, y, 6, 2));
            painter.setBrush(QColor(150, 150, 150));
            // The top bar ends at 15 + 4 = 19, short of the fold that begins at 20.5; the lower
            // bars lie beneath the fold and can reach 23.
            painter.drawRect(QRectF(15, y, y == 5 ? 4 : 8, 2));
        }
    });
}

QPixmap FirmwareImageIconPixmap(int size)
{
    return PageIconPixmap(size, [](QPainter& painter) {
        painter.setPen(QPen(QColor(150, 150, 150), 1.2));
        // The legs are drawn before the chip body, which covers them from 6 to 13 and leaves the
        // ends above and below visible.
        for (const double x : {10.5, 13.5, 16.5})
            painter.drawLine(QLineF(x, 4, x, 14.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(45, 45, 45));
        painter.drawRoundedRect(QRectF(8, 6, 11, 7), 1, 1);
        painter.setBrush(QColor(120, 170, 230));
        painter.drawEllipse(QRectF(9.3, 7.3, 2, 2));
    });
}
