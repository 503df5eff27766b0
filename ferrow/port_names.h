// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The ports the list offers come in two halves: the system's serial ports by name, in the order
// Qt enumerates them, then the virtual ports (links to pseudo-terminals) by their full path.
// QSerialPort opens either form. The system's ports are costly to enumerate (Qt walks every
// terminal device the system knows); the virtual ports are one small directory listing.
QStringList SystemPortNames();
QStringList VirtualPortNames();
