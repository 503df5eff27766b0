// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "port_diagnosis.h"

#include <QString>

class QSerialPort;

// Opens `port` read-write on the device the user chose, for this program alone. A port that
// looks taken (another program's lock file or flock, no permission, gone) is not opened at all,
// so the other program's line keeps its settings. The device is opened by its real path, which
// names the lock file the same whichever link was chosen, as the other serial programs here name
// it; the device's flock is taken too, because picocom and its kind lock that way only. The
// driver is asked for low latency. The result is the problem found, None when the port is open;
// after a problem the port is closed.
host::PortDiagnosis OpenChosenPort(QSerialPort& port, const QString& devicePath);
