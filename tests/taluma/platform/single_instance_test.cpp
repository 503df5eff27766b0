// SPDX-License-Identifier: GPL-3.0-or-later
#include "single_instance.h"

#include "scoped_runtime_directory.h"
#include "wait_until.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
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

// Without XDG_RUNTIME_DIR the lock lives in /tmp, under a name of this test's own so that it never
// meets a running program's lock.
class SharedTmpLock : public ::testing::Test {
protected:
    SharedTmpLock() { unsetenv("XDG_RUNTIME_DIR"); }
    ~SharedTmpLock() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    const QString name_ = QStringLiteral("gimbal-lock-test-%1").arg(getpid());
    const std::string directory_ = "/tmp/" + name_.toStdString() + "-" + std::to_string(geteuid());
    ScopedRuntimeDirectory runtime_;
};

TEST_F(SharedTmpLock, LivesInADirectoryOfItsOwnNamedWithTheUserId)
{
    SingleInstance first(name_);
    SingleInstance second(name_);
    EXPECT_EQ(first.LockFilePath().toStdString(), directory_ + "/" + name_.toStdString() + ".lock");
    EXPECT_EQ(first.SocketPath().toStdString(), directory_ + "/" + name_.toStdString() + ".socket");

    EXPECT_EQ(first.Acquire(), SingleInstance::Outcome::OnlyCopy);
    struct stat info {};
    ASSERT_EQ(lstat(directory_.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(second.Acquire(), SingleInstance::Outcome::AnotherCopyRuns);
}

// Another user who plants the lock file and holds it must not keep the program from starting.
TEST_F(SharedTmpLock, LockPlantedWhereOthersCanWriteIsNotObeyed)
{
    SingleInstance instance(name_);
    const std::string lock_path = instance.LockFilePath().toStdString();
    const std::string parent = std::filesystem::path(lock_path).parent_path();
    if (parent != "/tmp") {
        ASSERT_EQ(mkdir(parent.c_str(), 0777), 0);
        ASSERT_EQ(chmod(parent.c_str(), 0777), 0);
    }
    const int planted = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(planted, 0);
    ASSERT_EQ(flock(planted, LOCK_EX), 0);

    EXPECT_EQ(instance.Acquire(), SingleInstance::Outcome::LockUnavailable);
    close(planted);
    unlink(lock_path.c_str());
}

TEST_F(SharedTmpLock, DirectoryOfAnotherOwnerOrALinkIsNotUsed)
{
    const std::string elsewhere = runtime_.Path() + "/elsewhere";
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
    ASSERT_EQ(symlink(elsewhere.c_str(), directory_.c_str()), 0);
    SingleInstance instance(name_);
    EXPECT_EQ(instance.Acquire(), SingleInstance::Outcome::LockUnavailable);
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere)) << "nothing may be created through the link";
    ASSERT_EQ(unlink(directory_.c_str()), 0);

    if (geteuid() != 0)
        GTEST_SKIP() << "giving the directory to another owner needs root";
    ASSERT_EQ(mkdir(directory_.c_str(), 0700), 0);
    ASSERT_EQ(chown(directory_.c_str(), 65534, 65534), 0);
    EXPECT_EQ(instance.Acquire(), SingleInstance::Outcome::LockUnavailable);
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
