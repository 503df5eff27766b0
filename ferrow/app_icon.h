#pragma once

#include <QIcon>

// The window icon: a gimbal-held camera on a rounded square, drawn at start-up.
QIcon FerrowIcon();
