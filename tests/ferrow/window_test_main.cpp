#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>

// The window tests need an application object, and a virtual port directory of their own so
// that the ports their peers link there do not meet those of another test process.
int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    char runtime[] = "/tmp/ferrow-window-test-XXXXXX";
    if (mkdtemp(runtime) == nullptr)
        return 2;
    setenv("XDG_RUNTIME_DIR", runtime, 1);
    int result = 0;
    {
        QApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    QDir(QString::fromLatin1(runtime)).removeRecursively();
    return result;
}
