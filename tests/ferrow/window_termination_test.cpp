// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_lock_file.h"
#include "termination_signals.h"
#include "wait_until.h"
#include "window_harness.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// A termination signal closes the connected window as its close button would: the port is let go
// and its lock file removed.
TEST(WindowTermination, TerminationSignalClosesTheWindowAndLetsThePortGo)
{
    WindowHarness harness;
    harness.window->show();
    harness.BringLinkUp();
    const QString lockFile = host::SerialLockFilePath(QString::fromStdString(harness.gimbal.linkPath()));
    ASSERT_TRUE(harness.gimbal.line().HeldByProgram());
    ASSERT_TRUE(lockFile.isEmpty() || QFile::exists(lockFile));

    CloseOnTerminationSignals(harness.window.get());
    raise(SIGTERM);
    EXPECT_TRUE(WaitUntil([&harness] { return !harness.window->isVisible(); }));
    EXPECT_FALSE(harness.gimbal.line().HeldByProgram());
    EXPECT_TRUE(lockFile.isEmpty() || !QFile::exists(lockFile)) << lockFile.toStdString();
}

}  // namespace
