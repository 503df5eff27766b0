// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the tests inside an application object, as the widget and serial code under test needs.
// Widgets stay off screen unless QT_QPA_PLATFORM says otherwise: test discovery runs the program
// outside the test environment.
int RunTestsInApplication(int argc, char** argv);
