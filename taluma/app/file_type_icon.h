// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

// Icons of the two file types Taluma opens, for the desktop's icon theme: a page carrying Taluma's
// emblem, with lines of keys and values for a parameter file (.qzpf) and a chip for a firmware
// image (.cahf). Drawn at any size, as the program's own icon is.
QPixmap ParameterFileIconPixmap(int size);
QPixmap FirmwareImageIconPixmap(int size);
