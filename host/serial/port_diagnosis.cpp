// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_diagnosis.h"

#include "serial_lock_file.h"

#include <QString>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <unistd.h>

namespace host {

namespace {

// Explains why a serial port is unusable without opening the device. LookAtPort checks in order
// that the node exists, that its permissions allow reading and writing, that no lock file stands
// in the way and that no other process locks it in /proc/locks, and stops at the first obstacle.
// DiagnoseOpenFailure starts from an errno instead and calls LookAtPort only for EBUSY, with
// ProcessesHolding as its last resort. The numeric ids found on the way are turned into names for
// the reader, or stay numbers when no name is known.
std::string ProcessName(pid_t pid)
{
    std::string name;
    std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/comm"), name);
    // When comm cannot be read, say because the process has ended, the text becomes "process (pid
    // 812)".
    return (name.empty() ? std::string("process") : name) + " (pid " + std::to_string(pid) + ")";
}

std::string GroupName(gid_t group)
{
    if (const struct group* entry = getgrgid(group))
        return entry->gr_name;
    return std::to_string(group);
}

std::string UserName(uid_t user)
{
    if (const passwd* entry = getpwuid(user))
        return entry->pw_name;
    return std::to_string(user);
}

// A file in a sticky directory (the lock directories are) can be removed by its owner, the
// directory's owner and root only.
bool CanRemove(const std::string& path, uid_t owner)
{
    const std::string directory = std::filesystem::path(path).parent_path().string();
    struct stat folder {};
    if (stat(directory.c_str(), &folder) != 0 || access(directory.c_str(), W_OK) != 0)
        return false;
    const uid_t self = geteuid();
    // In a sticky directory owned by root, user 1000 can remove a file of user 1000 but not one of
    // user 1001; without the sticky bit the file's owner does not matter.
    return (folder.st_mode & S_ISVTX) == 0 || self == 0 || owner == self || folder.st_uid == self;
}

// Looks at the device's lock file: a living owner other than this process makes the port busy;
// a dead owner's file that this user cannot take over is a stale lock; anything that is no lock
// file is a bad lock.
PortDiagnosis LookAtLockFile(const std::string& devicePath)
{
    PortDiagnosis found;
    const std::string lock = SerialLockFilePath(QString::fromStdString(devicePath)).toStdString();
    const SerialLockLook look = LookAtSerialLock(lock, devicePath);
    switch (look.state) {
    case SerialLockLook::State::Absent:
    case SerialLockLook::State::Ours:
        return found;
    case SerialLockLook::State::Held:
        found.problem = PortProblem::Busy;
        found.holder = ProcessName(look.pid);
        break;
    case SerialLockLook::State::Stale:
        // A stale file this user can remove is no obstacle, so problem stays None and lockFile
        // stays empty.
        if (CanRemove(lock, look.owner))
            return found;
        found.problem = PortProblem::StaleLock;
        found.lockOwner = UserName(look.owner);
        break;
    case SerialLockLook::State::Bad:
        found.problem = PortProblem::BadLock;
        found.lockOwner = UserName(look.owner);
        found.lockFault = look.fault;
        break;
    }
    found.lockFile = lock;
    return found;
}

// The kernel's table of file locks names the locking process and the locked file by device and
// inode: "1: FLOCK  ADVISORY  WRITE 812 00:05:87 0 EOF". Waiters ("1: -> FLOCK ...") hold nothing.
pid_t LockingProcess(const struct stat& device)
{
    std::ifstream table("/proc/locks");
    std::string line;
    while (std::getline(table, line)) {
        if (line.find("->") != std::string::npos)
            continue;
        std::istringstream fields(line);
        std::string number, kind, mode, access, where;
        long pid = 0;
        if (!(fields >> number >> kind >> mode >> access >> pid >> where))
            continue;
        // Major and minor are hexadecimal, the inode decimal: "00:05:87" gives 0, 5 and 87.
        unsigned major = 0, minor = 0;
        unsigned long inode = 0;
        if (std::sscanf(where.c_str(), "%x:%x:%lu", &major, &minor, &inode) != 3)
            continue;
        // st_dev is the file system holding the node, not the device number st_rdev, because a
        // file lock is tied to the inode. Open file description locks are listed with pid -1,
        // which pid > 0 leaves out.
        if (major == ::major(device.st_dev) && minor == ::minor(device.st_dev) && inode == device.st_ino && pid > 0 &&
            pid != getpid())
            return static_cast<pid_t>(pid);
    }
    return 0;
}

}  // namespace

const char* LockFaultText(LockFault fault)
{
    switch (fault) {
    case LockFault::Link:
        return "a symbolic link";
    case LockFault::Fifo:
        return "a FIFO";
    case LockFault::Device:
        return "a device";
    case LockFault::NotAFile:
        return "not a regular file";
    case LockFault::TooLarge:
        return "too large for a lock file";
    case LockFault::Unreadable:
        return "unreadable";
    case LockFault::NoProcess:
        return "names no process";
    case LockFault::OtherUsers:
        return "names another user's process";
    case LockFault::None:
        break;
    }
    return "not a lock file";
}

PortDiagnosis LookAtPort(const std::string& devicePath)
{
    PortDiagnosis diagnosis;
    struct stat device {};
    if (stat(devicePath.c_str(), &device) != 0) {
        diagnosis.problem = errno == ENOENT || errno == ENOTDIR ? PortProblem::Missing : PortProblem::Failed;
        diagnosis.error = errno;
        diagnosis.call = "stat";
        return diagnosis;
    }
    if (access(devicePath.c_str(), R_OK | W_OK) != 0 && errno == EACCES) {
        diagnosis.problem = PortProblem::NoPermission;
        diagnosis.group = GroupName(device.st_gid);
        return diagnosis;
    }
    diagnosis = LookAtLockFile(devicePath);
    if (diagnosis.problem != PortProblem::None)
        return diagnosis;
    // A program may lock the open device without a lock file, so this table is asked even when no
    // lock file was found. 0 means no such process.
    if (const pid_t locker = LockingProcess(device)) {
        diagnosis.problem = PortProblem::Busy;
        diagnosis.holder = ProcessName(locker);
    }
    return diagnosis;
}

PortDiagnosis DiagnoseOpenFailure(const std::string& devicePath, int error)
{
    PortDiagnosis diagnosis;
    switch (error) {
    // A node can outlast its device; ENODEV, ENXIO and EIO are therefore counted as missing along
    // with a path that does not exist.
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
    case EIO:
        diagnosis.problem = PortProblem::Missing;
        return diagnosis;
    case EACCES:
    case EPERM: {
        diagnosis.problem = PortProblem::NoPermission;
        struct stat device {};
        // If the node has gone since the open, group stays empty.
        if (stat(devicePath.c_str(), &device) == 0)
            diagnosis.group = GroupName(device.st_gid);
        return diagnosis;
    }
    case EBUSY:
        diagnosis = LookAtPort(devicePath);
        if (diagnosis.problem == PortProblem::Busy || diagnosis.problem == PortProblem::StaleLock ||
            diagnosis.problem == PortProblem::BadLock)
            return diagnosis;
        // The open did report busy, so a finding such as None or Missing is dropped whole and the
        // holder is sought among open files.
        diagnosis = PortDiagnosis{};
        diagnosis.problem = PortProblem::Busy;
        diagnosis.holder = ProcessesHolding(devicePath);
        return diagnosis;
    default:
        diagnosis.problem = PortProblem::Failed;
        diagnosis.error = error;
        diagnosis.call = "open";
        return diagnosis;
    }
}

std::string ProcessesHolding(const std::string& devicePath)
{
    std::error_code failure;
    // Links under /proc/PID/fd show the resolved path, so a by-id link must be resolved first or
    // it would match nothing.
    const std::filesystem::path device = std::filesystem::canonical(devicePath, failure);
    if (failure)
        return {};
    const std::string self = std::to_string(getpid());
    std::string holders;
    for (const auto& process : std::filesystem::directory_iterator("/proc", failure)) {
        const std::string pid = process.path().filename().string();
        if (pid == self || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // Another user's fd folder usually cannot be read; the loop then has no entries and the
        // process is skipped.
        std::error_code unreadable;
        for (const auto& descriptor : std::filesystem::directory_iterator(process.path() / "fd", unreadable)) {
            std::error_code gone;
            if (std::filesystem::read_symlink(descriptor.path(), gone) != device || gone)
                continue;
            if (!holders.empty())
                holders += ", ";
            holders += ProcessName(static_cast<pid_t>(std::stol(pid)));
            // One match is enough: a process with the device open twice is named once.
            break;
        }
    }
    return holders;
}

}  // namespace host
