// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>
#include <string>
#include <sys/types.h>

namespace host {

// The UUCP lock file LCK..<device name> in the system's lock directory, holding the owner's
// process id, that old serial programs (minicom, cu) read and write. Our exclusion comes from
// flock and TIOCEXCL; the file is written for those programs and read so as to name who holds a
// port. The lock directory is writable by everybody, so whatever lies there is looked at before
// it is believed, and is never waited on: only a regular file of a sane size, not a link, is
// opened (without following links, without blocking) and read, and it counts only when it
// names a living process of the user who owns the file.

// /var/lock, or /run/lock where only that exists; empty on a system with neither. Never a
// folder of temporary files, which anybody could have made.
std::string SerialLockDirectory();

// The lock file's path for the device. The name comes from the device's real path, whichever
// link the caller opens it by; under /dev the name drops it (ttyUSB0, pts_3), any other path is
// named whole. Empty where there is no lock directory.
QString SerialLockFilePath(const QString& devicePath);

// Why a lock file cannot be taken at its word.
enum class LockFault {
    None,
    Link,        // a symbolic link (to /dev/zero, say)
    Fifo,        // a FIFO, whose reader would wait for a writer
    Device,      // a device node
    NotAFile,    // a socket or a folder
    TooLarge,    // larger than any lock file is
    Unreadable,  // this user may not read it
    NoProcess,   // it names no process id
    OtherUsers,  // it names a living process of another user than the file's owner
};

struct SerialLockLook {
    enum class State {
        Absent,  // no lock file
        Ours,    // it names this process
        Held,    // it names a living process of its owner
        Stale,   // it names a process that has ended, or one seen not to hold the device
        Bad,     // fault says why it is not believed
    };
    State state = State::Absent;
    LockFault fault = LockFault::None;
    pid_t pid = 0;    // Ours, Held, Stale
    uid_t owner = 0;  // the file's owner, unless Absent
};

// Looks at the lock file at path without waiting and without opening anything but a regular
// file of a sane size. Given the device it locks, a living process whose open files this user may
// see and that does not have the device open holds nothing: its lock counts as stale (a process
// id used again, a program that let the device go and left its lock behind, or a planted file).
SerialLockLook LookAtSerialLock(const std::string& path, const std::string& devicePath = {});

// A lock file this process wrote, removed when the object goes, if it is still the one written.
class SerialLockFile {
public:
    SerialLockFile(std::string path, dev_t device, ino_t inode);
    ~SerialLockFile();
    SerialLockFile(const SerialLockFile&) = delete;
    SerialLockFile& operator=(const SerialLockFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    dev_t device_;
    ino_t inode_;
};

// Writes the lock file of the device into *held, at once; false when a living process holds the
// port by it, when it is bad, or when it is stale and this user cannot remove it. A lock left by a
// process that has ended is taken over. Where the lock directory is missing or this user may not
// write to it, there is nothing to write: true, with *held empty (flock and TIOCEXCL still keep
// other programs out).
bool TakeSerialLock(const QString& devicePath, std::unique_ptr<SerialLockFile>* held);

}  // namespace host
