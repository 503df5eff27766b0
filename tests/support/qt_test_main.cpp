// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_test_application.h"

// Passes the arguments on unchanged and makes the test result the exit status.
int main(int argc, char** argv)
{
    return RunTestsInApplication(argc, argv);
}
