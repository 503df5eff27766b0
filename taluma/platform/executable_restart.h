// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Full path of the running executable (the target of /proc/self/exe).
QString RunningExecutablePath();

// Starts the running executable again, detached and without arguments, and does not wait for
// it. False when it could not be started.
bool StartRunningExecutableAgain();
