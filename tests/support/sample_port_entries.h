// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial_port_table.h"

// Entries of the serial-port table as the system gives them for common devices: a built-in
// UART it knows nothing of, a CP2102 adapter with a by-id link and a serial number, a CH340
// adapter without either, and a virtual port.
inline const host::SerialPortEntry kSampleUart{"ttyS0", "/dev/ttyS0", {}, {}, {}, {}, {}};
inline const host::SerialPortEntry kSampleCp2102{"ttyUSB0",
                                                 "/dev/ttyUSB0",
                                                 "/dev/serial/by-id/usb-Silicon_Labs_CP2102_0001-if00-port0",
                                                 "CP2102 USB to UART Bridge Controller",
                                                 "0001",
                                                 0x10c4,
                                                 0xea60};
inline const host::SerialPortEntry kSampleCh340{"ttyUSB1", "/dev/ttyUSB1", {}, "USB Serial", {}, 0x1a86, 0x7523};
inline const host::SerialPortEntry kSampleVirtualPort{
    "/run/user/1000/gimbal-ports/gimbal-sim", "/run/user/1000/gimbal-ports/gimbal-sim", {}, {}, {}, {}, {}};
