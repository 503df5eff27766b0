// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QRectF>

class QPainter;

// Taluma's icon: a camera lens on a gimbal ring, drawn rather than loaded, at any size (the window
// takes a few small ones; the desktop's icon theme gets the larger ones at build time).
QPixmap TalumaIconPixmap(int size);
QIcon TalumaIcon();
// The icon's lens and ring, filling square: also the emblem on the icons of Taluma's file types.
void DrawTalumaEmblem(QPainter& painter, const QRectF& square);
