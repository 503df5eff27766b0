// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial_lock_file.h"

#include <cstdint>
#include <memory>
#include <span>

namespace host {

// A serial device opened for exclusive use, the way the serial port and the firmware loader both
// need it: non-blocking, raw 115200 8N1 without flow control, DTR and RTS on, low latency and no
// closing wait where the driver has the settings, both queues discarded. Exclusive means TIOCEXCL, flock and the
// shared lock file, so no other program (root included) talks on the line meanwhile.
struct OpenedSerialDevice {
    int descriptor = -1;                   // the device; -1 when the open failed
    std::unique_ptr<SerialLockFile> lock;  // held while the device is open; may be empty
    const char* failed_step = nullptr;     // when the device opened but setting it up failed: the
                                           // Linux call that failed ("tcsetattr", "ioctl TIOCEXCL")
    int error = 0;                         // errno of that step, or of the open itself
};

// A device that is missing, not permitted or in use gives descriptor -1 and no failed step; error
// then tells which (ENOENT, EACCES, EBUSY for a device another program holds, ...).
OpenedSerialDevice OpenSerialDevice(const char* devicePath);

// In one TIOCSSERIAL call, asks the driver to pass received bytes on at once instead of after its
// latency timer (16 ms on FTDI adapters), and to close without waiting for bytes it still holds
// (closing_wait, 30 s by default: close would otherwise wait for a device that stopped reading).
// Drivers without the settings (pseudo-terminals, CDC-ACM) refuse: false, and nothing is lost.
bool TuneSerialDriver(int descriptor);

// Discards what is still unsent (so close never waits for a device that stopped reading),
// gives up exclusive use and closes the descriptor; false (errno set) when close fails.
// Release the lock afterwards.
bool CloseSerialDevice(int descriptor);

// How long a write may wait for room in the driver's queue: far longer than a boot-loader
// packet takes on the line at 115200 baud, far shorter than a user waits for a frozen program.
inline constexpr int kSerialWriteDeadlineMs = 2000;

// Writes every byte to the non-blocking device, waiting for room as the driver's queue drains;
// false when the line fails (errno set), when stop_event (an eventfd or pipe; -1 for none) is
// signalled first (errno EINTR), or when deadline_ms pass without the bytes gone (ETIMEDOUT).
bool WriteAllToSerialDevice(int descriptor, std::span<const std::uint8_t> bytes, int stop_event = -1,
                            int deadline_ms = kSerialWriteDeadlineMs);

}  // namespace host
