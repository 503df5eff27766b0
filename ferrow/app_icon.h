// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

// The window icon: a gimbal-held camera on a rounded square, drawn rather than loaded, at any
// size (the window takes a few small ones; the desktop's icon theme gets the larger ones at build
// time).
QPixmap FerrowIconPixmap(int size);
QIcon FerrowIcon();
