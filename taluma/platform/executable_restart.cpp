// SPDX-License-Identifier: GPL-3.0-or-later
#include "executable_restart.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

QString RunningExecutablePath()
{
    // The kernel keeps this link pointing at the running program's file, whatever the working
    // directory or the command used to start it.
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

bool StartRunningExecutableAgain()
{
    const QString path = RunningExecutablePath();
    if (path.isEmpty())
        return false;
    return QProcess::startDetached(path, QStringList());
}
