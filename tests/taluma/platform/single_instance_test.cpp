#include "single_instance.h"

#include "scoped_runtime_directory.h"
#include "wait_until.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <unistd.h>

TEST(SingleInstance, SecondCopyFindsTheLockHeldUntilTheFirstReleasesIt)
{
    ScopedRuntimeDirectory runtime;
    SingleInstance first(QStringLiteral("VUZADUVIZARI"));
    SingleInstance second(QStringLiteral("VUZADUVIZARI"));
    EXPECT_EQ(first.LockFilePath().toStdString(), runtime.Path() + "/VUZADUVIZARI.lock");

    EXPECT_EQ(first.Acquire(), SingleInstance::Outcome::OnlyCopy);
    EXPECT_EQ(second.Acquire(), SingleInstance::Outcome::AnotherCopyRuns);
    first.Release();
    EXPECT_EQ(second.Acquire(), SingleInstance::Outcome::OnlyCopy);
}

TEST(SingleInstance, FallsBackToTmpWithTheUserIdWithoutARuntimeDirectory)
{
    ScopedRuntimeDirectory runtime;
    unsetenv("XDG_RUNTIME_DIR");
    SingleInstance instance(QStringLiteral("VUZADUVIZARI"));
    EXPECT_EQ(instance.LockFilePath().toStdString(),
              "/tmp/VUZADUVIZARI-" + std::to_string(geteuid()) + ".lock");
}

TEST(SingleInstance, PlantedLinkIsNotFollowedAndTheCopyRunsAlone)
{
    ScopedRuntimeDirectory runtime;
    const std::string victim = runtime.Path() + "/victim";
    SingleInstance instance(QStringLiteral("VUZADUVIZARI"));
    ASSERT_EQ(symlink(victim.c_str(), instance.LockFilePath().toLocal8Bit().constData()), 0);

    EXPECT_EQ(instance.Acquire(), SingleInstance::Outcome::LockUnavailable);
    EXPECT_NE(access(victim.c_str(), F_OK), 0) << "the link target must not be created";
}

TEST(SingleInstance, RaiseRequestRaisesOnlyAWindowWithTheExactTitle)
{
    struct RaiseCase {
        const char* title;
        bool raised;
    };
    const RaiseCase cases[] = {
        {"VuzaduVizaRI", true},
        {"vuzaduvizari", false},
        {"VuzaduVizaRI-copy", false},
    };
    for (const RaiseCase& raiseCase : cases) {
        SCOPED_TRACE(raiseCase.title);
        ScopedRuntimeDirectory runtime;
        QWidget window;
        window.setWindowTitle(QString::fromUtf8(raiseCase.title));
        window.showMinimized();
        SingleInstance first(QStringLiteral("VUZADUVIZARI"));
        ASSERT_EQ(first.Acquire(), SingleInstance::Outcome::OnlyCopy);
        first.ServeRaiseRequests(&window, QStringLiteral("VuzaduVizaRI"));
        std::vector<bool> handled;
        QObject::connect(&first, &SingleInstance::RaiseRequestHandled,
                         [&handled](bool raised) { handled.push_back(raised); });

        SingleInstance second(QStringLiteral("VUZADUVIZARI"));
        ASSERT_EQ(second.Acquire(), SingleInstance::Outcome::AnotherCopyRuns);
        EXPECT_TRUE(second.AskRunningCopyToRaise());

        ASSERT_TRUE(WaitUntil([&] { return !handled.empty(); }));
        EXPECT_EQ(handled, std::vector<bool>{raiseCase.raised});
        EXPECT_EQ(window.isMinimized(), !raiseCase.raised);
    }
}

TEST(SingleInstance, AskingFailsWhenNoCopyListens)
{
    ScopedRuntimeDirectory runtime;
    SingleInstance lonely(QStringLiteral("VUZADUVIZARI"));
    EXPECT_FALSE(lonely.AskRunningCopyToRaise());
}
