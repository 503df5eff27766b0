#include "scoped_runtime_directory.h"

#include <QApplication>

#include <gtest/gtest.h>

// The window tests need an application object, and a virtual port directory of their own so
// that the ports their peers link there do not meet those of another test process.
int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    const ScopedRuntimeDirectory runtime;
    if (!runtime.IsValid())
        return 2;
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
