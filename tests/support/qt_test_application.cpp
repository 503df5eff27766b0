// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_test_application.h"

#include <QApplication>

#include <gtest/gtest.h>

int RunTestsInApplication(int argc, char** argv)
{
    // QApplication picks its platform while being constructed, so the default must be set before;
    // an empty variable counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
