// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_lock_file.h"

#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

// The UUCP form is eleven bytes; the form written here and by Qt a process id, a program path
// and a host name on three lines.
constexpr off_t kLargestLockFile = 8192;

bool IsDirectory(const char* path)
{
    struct stat folder {};
    return stat(path, &folder) == 0 && S_ISDIR(folder.st_mode);
}

// The process id that both forms in use write first: as text on its own line (Qt's), or padded
// to ten characters (UUCP's); 0 when there is none.
pid_t FirstNumber(const char* text)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || errno != 0 || value <= 0 || value > INT_MAX)
        return 0;
    return static_cast<pid_t>(value);
}

bool ProcessAlive(pid_t pid)
{
    return kill(pid, 0) == 0 || errno == EPERM;
}

// Whether the living process pid runs as `user`; also when /proc does not let us see (hidepid),
// so that a lock of a process we may not look at is believed as before.
bool RunsAs(pid_t pid, uid_t user)
{
    struct stat process {};
    if (stat(("/proc/" + std::to_string(pid)).c_str(), &process) != 0)
        return true;
    return process.st_uid == user;
}

// Whether the process has the device open: 1 yes, 0 no, -1 when its open files cannot be seen.
int HoldsDevice(pid_t pid, const std::string& devicePath)
{
    char device[PATH_MAX];
    if (realpath(devicePath.c_str(), device) == nullptr)
        return -1;
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    DIR* descriptors = opendir(folder.c_str());
    if (descriptors == nullptr)
        return -1;
    int holds = 0;
    while (const dirent* entry = readdir(descriptors)) {
        char target[PATH_MAX];
        const ssize_t length = readlinkat(dirfd(descriptors), entry->d_name, target, sizeof target - 1);
        if (length > 0 && std::string(target, static_cast<std::size_t>(length)) == device) {
            holds = 1;
            break;
        }
    }
    closedir(descriptors);
    return holds;
}

SerialLockLook Bad(LockFault fault, uid_t owner)
{
    SerialLockLook look;
    look.state = SerialLockLook::State::Bad;
    look.fault = fault;
    look.owner = owner;
    return look;
}

LockFault FaultOfKind(mode_t mode)
{
    if (S_ISFIFO(mode))
        return LockFault::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return LockFault::Device;
    return S_ISREG(mode) ? LockFault::TooLarge : LockFault::NotAFile;
}

// The process id on a line of its own, which the old programs read as UUCP's, followed by the
// program and the host on lines of their own, as Qt's lock file has them: a Qt program takes a
// lock whose program differs from the living process's for one left by a process whose id was
// used again, and removes it.
std::string LockText()
{
    char program[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    return std::to_string(getpid()) + "\n" +
           (length > 0 ? std::string(program, static_cast<std::size_t>(length)) : "") + "\n" + host + "\n";
}

}  // namespace

std::string SerialLockDirectory()
{
    for (const char* directory : {"/var/lock", "/run/lock"}) {
        if (IsDirectory(directory))
            return directory;
    }
    return std::string();
}

QString SerialLockFilePath(const QString& devicePath)
{
    const std::string directory = SerialLockDirectory();
    if (directory.empty())
        return QString();
    const QString real = QFileInfo(devicePath).canonicalFilePath();
    const QString path = real.isEmpty() ? devicePath : real;
    QString name = path.startsWith(QStringLiteral("/dev/")) ? path.mid(5) : path;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QString::fromStdString(directory) + QStringLiteral("/LCK..") + name;
}

SerialLockLook LookAtSerialLock(const std::string& path, const std::string& devicePath)
{
    SerialLockLook look;
    struct stat named {};
    if (path.empty() || lstat(path.c_str(), &named) != 0)
        return look;
    // Judged by its name first, so that a FIFO, a device or a link is never opened at all.
    if (S_ISLNK(named.st_mode))
        return Bad(LockFault::Link, named.st_uid);
    if (!S_ISREG(named.st_mode) || named.st_size > kLargestLockFile)
        return Bad(FaultOfKind(named.st_mode), named.st_uid);
    // Something else may have been put in its place meanwhile: the open neither follows a link
    // nor waits for a FIFO's writer, and what it opened is judged again.
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        if (errno == ENOENT)
            return look;
        return Bad(errno == ELOOP ? LockFault::Link : LockFault::Unreadable, named.st_uid);
    }
    struct stat opened {};
    char text[kLargestLockFile + 1] = {};
    ssize_t got = -1;
    const bool file_still = fstat(file, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_size <= kLargestLockFile;
    if (file_still)
        got = read(file, text, kLargestLockFile);
    close(file);
    if (!file_still)
        return Bad(FaultOfKind(opened.st_mode), opened.st_uid);
    look.owner = opened.st_uid;
    if (got < 0)
        return Bad(LockFault::Unreadable, opened.st_uid);
    look.pid = FirstNumber(text);
    if (look.pid == 0)
        return Bad(LockFault::NoProcess, opened.st_uid);
    if (look.pid == getpid()) {
        look.state = SerialLockLook::State::Ours;
    } else if (!ProcessAlive(look.pid)) {
        look.state = SerialLockLook::State::Stale;
    } else if (opened.st_uid != 0 && !RunsAs(look.pid, opened.st_uid)) {
        // Anybody may write a file there naming somebody else's process.
        SerialLockLook planted = Bad(LockFault::OtherUsers, opened.st_uid);
        planted.pid = look.pid;
        return planted;
    } else if (!devicePath.empty() && HoldsDevice(look.pid, devicePath) == 0) {
        look.state = SerialLockLook::State::Stale;
    } else {
        look.state = SerialLockLook::State::Held;
    }
    return look;
}

SerialLockFile::SerialLockFile(std::string path, dev_t device, ino_t inode)
    : path_(std::move(path))
    , device_(device)
    , inode_(inode)
{}

SerialLockFile::~SerialLockFile()
{
    struct stat now {};
    if (lstat(path_.c_str(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_)
        unlink(path_.c_str());
}

bool TakeSerialLock(const QString& devicePath, std::unique_ptr<SerialLockFile>* held)
{
    held->reset();
    const std::string path = SerialLockFilePath(devicePath).toStdString();
    if (path.empty())
        return true;
    // Twice at most: once more after a stale lock was removed, or after another program's lock
    // vanished between looking and writing. Never a wait.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const SerialLockLook found = LookAtSerialLock(path, devicePath.toStdString());
        if (found.state == SerialLockLook::State::Stale) {
            // Left by an ended program of another user in the sticky directory: not ours to remove.
            if (unlink(path.c_str()) != 0 && errno != ENOENT)
                return false;
        } else if (found.state != SerialLockLook::State::Absent) {
            return false;
        }
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
        if (file < 0) {
            if (errno == EEXIST)
                continue;
            // A lock directory this user may not write to: nothing to agree on with the old
            // programs, which could not write theirs either.
            return errno == EACCES || errno == EPERM || errno == EROFS;
        }
        const std::string text = LockText();
        struct stat written {};
        const bool complete =
            write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fstat(file, &written) == 0;
        close(file);
        if (!complete) {
            unlink(path.c_str());
            return false;
        }
        *held = std::make_unique<SerialLockFile>(path, written.st_dev, written.st_ino);
        return true;
    }
    return false;
}

}  // namespace host
