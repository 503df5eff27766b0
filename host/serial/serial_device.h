// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>

#include <cstdint>
#include <memory>
#include <span>

namespace host {

// A serial device opened for exclusive use, the way the serial port and the firmware loader both
// need it: non-blocking, raw 115200 8N1 without flow control, DTR and RTS on, both queues
// discarded. Exclusive means TIOCEXCL, flock and the shared lock file, so no other program (root
// included) talks on the line meanwhile.
struct OpenedSerialDevice {
    int descriptor = -1;                // the device; -1 when the open failed
    std::unique_ptr<QLockFile> lock;    // held while the device is open; may be empty
    const char* failed_step = nullptr;  // when the device opened but setting it up failed
    int error = 0;                      // errno of that step, or of the open itself
};

// A device that is missing, not permitted or in use gives descriptor -1 and no failed step; error
// then tells which (ENOENT, EACCES, EBUSY for a device another program holds, ...).
OpenedSerialDevice OpenSerialDevice(const char* devicePath);

// Gives up exclusive use and closes the descriptor; false (errno set) when close fails. Release
// the lock afterwards.
bool CloseSerialDevice(int descriptor);

// Writes every byte to the non-blocking device, waiting for room as the driver's queue drains;
// false when the line fails, or when stop_event (an eventfd; -1 for none) is signalled first.
bool WriteAllToSerialDevice(int descriptor, std::span<const std::uint8_t> bytes, int stop_event = -1);

}  // namespace host
