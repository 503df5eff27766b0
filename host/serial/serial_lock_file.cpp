// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_lock_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace host {

namespace {

// Searched in this order, the first usable one wins, as Qt's serial port does, so that both
// arrive at the same file.
QStringList LockDirectories()
{
    return {QStringLiteral("/var/lock"),
            QStringLiteral("/etc/locks"),
            QStringLiteral("/var/spool/locks"),
            QStringLiteral("/var/spool/uucp"),
            QStringLiteral("/tmp"),
            QStringLiteral("/var/tmp"),
            QStringLiteral("/var/lock/lockdev"),
            QStringLiteral("/run/lock"),
            QStandardPaths::writableLocation(QStandardPaths::TempLocation)};
}

}  // namespace

QString SerialLockFilePath(const QString& devicePath)
{
    // The device's own path names the lock, so that a by-id link, a virtual port's link and the
    // device name all lock one file. Under /dev the name drops it (ttyUSB0, pts_3); any other
    // path is named whole.
    const QString real = QFileInfo(devicePath).canonicalFilePath();
    const QString path = real.isEmpty() ? devicePath : real;
    QString name = path.startsWith(QStringLiteral("/dev/")) ? path.mid(5) : path;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString fileName = QStringLiteral("/LCK..") + name;
    for (const QString& directory : LockDirectories()) {
        const QFileInfo info(directory);
        const QString path = directory + fileName;
        if (info.isReadable() && (QFile::exists(path) || info.isWritable()))
            return path;
    }
    return QString();
}

bool TakeSerialLock(const QString& devicePath, std::unique_ptr<QLockFile>* held)
{
    held->reset();
    const QString path = SerialLockFilePath(devicePath);
    if (path.isEmpty())
        return true;
    auto lock = std::make_unique<QLockFile>(path);
    // Only a lock whose process has ended is stale, however old it is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    *held = std::move(lock);
    return true;
}

}  // namespace host
