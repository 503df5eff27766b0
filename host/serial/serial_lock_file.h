// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace host {

// The lock file that serial programs agree on: LCK..<device name> in the system's lock
// directory, holding the owner's process id. Programs built on Qt's serial port honour it, and
// unlike the exclusive-open flag it also keeps out root. The name comes from the device's real
// path, whichever link the caller opens it by.
QString SerialLockFilePath(const QString& devicePath);

// Takes the lock of the device at once into *held; false when another living process holds it.
// A lock left behind by a process that has ended is taken over. Where no lock directory is
// usable there is nothing to agree on: true, with *held empty.
bool TakeSerialLock(const QString& devicePath, std::unique_ptr<QLockFile>* held);

}  // namespace host
