// SPDX-License-Identifier: GPL-3.0-or-later
#include "single_instance.h"

#include "scoped_runtime_directory.h"
#include "wait_until.h"

#include <QLocalSocket>
#include <QWidget>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Plays two copies of the program inside one process: two SingleInstance objects with the same
// name compete for one lock file, and the one that loses sends raise or open requests to the
// other's socket. The holder has to call Acquire and then ServeRaiseRequests before a request can
// succeed, and the event loop must run until RaiseRequestHandled reports the outcome. Other tests
// prepare hostile or unusable lock locations and expect LockUnavailable, which is distinct from
// AnotherCopyRuns.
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
    // The body runs after the members are built, so constructing runtime_ cannot bring the
    // variable back.
    SharedTmpLock() { unsetenv("XDG_RUNTIME_DIR"); }
    ~SharedTmpLock() override
    {
        // With an error code, a failed removal does not throw out of the destructor. A link is
        // removed itself, not what it points to.
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    const QString name_ = QStringLiteral("gimbal-lock-test-%1").arg(getpid());
    // Built from name_, which must therefore be declared first. Process 4321 of user 1000 gets
    // /tmp/gimbal-lock-test-4321-1000.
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
    // lstat does not follow links, so a link to a directory would fail the next check.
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
        // mkdir's mode is cut by the umask, for example 0777 to 0755 with 022; chmod sets it in
        // full.
        ASSERT_EQ(chmod(parent.c_str(), 0777), 0);
    }
    const int planted = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(planted, 0);
    ASSERT_EQ(flock(planted, LOCK_EX), 0);

    // The planted lock is held, but the answer must not be AnotherCopyRuns, which would make the
    // program give way to it.
    EXPECT_EQ(instance.Acquire(), SingleInstance::Outcome::LockUnavailable);
    close(planted);
    unlink(lock_path.c_str());
}

TEST_F(SharedTmpLock, DirectoryOfAnotherOwnerOrALinkIsNotUsed)
{
    const std::string elsewhere = runtime_.Path() + "/elsewhere";
    // The target has the right owner and mode, so the link itself is the one reason to refuse.
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
    ASSERT_EQ(symlink(elsewhere.c_str(), directory_.c_str()), 0);
    SingleInstance instance(name_);
    EXPECT_EQ(instance.Acquire(), SingleInstance::Outcome::LockUnavailable);
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere)) << "nothing may be created through the link";
    // Frees the name for the real directory made below.
    ASSERT_EQ(unlink(directory_.c_str()), 0);

    if (geteuid() != 0)
        GTEST_SKIP() << "giving the directory to another owner needs root";
    ASSERT_EQ(mkdir(directory_.c_str(), 0700), 0);
    // The mode stays 0700, so the directory differs from an acceptable one by its owner alone.
    ASSERT_EQ(chown(directory_.c_str(), 65534, 65534), 0);
    EXPECT_EQ(instance.Acquire(), SingleInstance::Outcome::LockUnavailable);
}

TEST(SingleInstance, PlantedLinkIsNotFollowedAndTheCopyRunsAlone)
{
    ScopedRuntimeDirectory runtime;
    const std::string victim = runtime.Path() + "/victim";
    SingleInstance instance(QStringLiteral("VUZADUVIZARI"));
    // The link dangles: opening it with O_CREAT and following it would create the victim file.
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
    // The second title differs in case and the third merely begins with the expected one; neither
    // may count as a match.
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
        // Starts minimised, so that being raised can be seen as a change.
        window.showMinimized();
        SingleInstance first(QStringLiteral("VUZADUVIZARI"));
        ASSERT_EQ(first.Acquire(), SingleInstance::Outcome::OnlyCopy);
        first.ServeRaiseRequests(&window, QStringLiteral("VuzaduVizaRI"));
        std::vector<bool> handled;
        QObject::connect(&first, &SingleInstance::RaiseRequestHandled,
                         [&handled](bool raised) { handled.push_back(raised); });

        SingleInstance second(QStringLiteral("VUZADUVIZARI"));
        ASSERT_EQ(second.Acquire(), SingleInstance::Outcome::AnotherCopyRuns);
        // True even where the title does not match: it tells that the request was delivered, not
        // that a window was raised.
        EXPECT_TRUE(second.AskRunningCopyToRaise());

        ASSERT_TRUE(WaitUntil([&] { return !handled.empty(); }));
        EXPECT_EQ(handled, std::vector<bool>{raiseCase.raised});
        EXPECT_EQ(window.isMinimized(), !raiseCase.raised);
    }
}

// A running copy with a minimised window titled as the program's, serving requests, and what
// it made of each.
class ServingCopy : public ::testing::Test {
protected:
    ServingCopy()
    {
        window_.setWindowTitle(QStringLiteral("VuzaduVizaRI"));
        window_.showMinimized();
        // EXPECT, since ASSERT returns from the function and cannot be used in a constructor.
        EXPECT_EQ(first_.Acquire(), SingleInstance::Outcome::OnlyCopy);
        first_.ServeRaiseRequests(&window_, QStringLiteral("VuzaduVizaRI"));
        QObject::connect(&first_, &SingleInstance::OpenRequested, [this](const QString& path) {
            opened_.push_back(path);
            // Noted at the moment of the signal, to show that the window is raised before the path
            // is handed on.
            raisedWhenOpened_ = !window_.isMinimized();
        });
        QObject::connect(&first_, &SingleInstance::RaiseRequestHandled,
                         [this](bool raised) { handled_.push_back(raised); });
    }

    // Sends bytes as a second copy would and waits until the running copy has dealt with them.
    void SendRaw(const QByteArray& bytes)
    {
        QLocalSocket socket;
        socket.connectToServer(first_.SocketPath());
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(bytes);
        ASSERT_TRUE(socket.waitForBytesWritten(2000));
        // Callers that send more than once must clear handled_ first, or an earlier result ends
        // this wait at once.
        ASSERT_TRUE(WaitUntil([&] { return !handled_.empty(); }));
    }

    // Declared before both instances, so the directory is in place when they are built and
    // outlives them.
    ScopedRuntimeDirectory runtime_;
    QWidget window_;
    SingleInstance first_{QStringLiteral("VUZADUVIZARI")};
    SingleInstance second_{QStringLiteral("VUZADUVIZARI")};
    std::vector<QString> opened_;
    std::vector<bool> handled_;
    bool raisedWhenOpened_ = false;
};

TEST_F(ServingCopy, OpenRequestRaisesTheWindowAndHandsOnThePathAsItWasGiven)
{
    // Line breaks, shell characters, a path ending like a raise request and non-Latin text must
    // all arrive unchanged. The last path has 4001 characters and still fits into a request.
    const QString paths[] = {
        QStringLiteral("/home/me/set.qzpf"),
        QStringLiteral("/tmp/two\nlines and blanks/x.qzpf"),
        QStringLiteral("/tmp/$(touch pwned); rm -rf ~ *.cahf"),
        QStringLiteral("/tmp/raise\n"),
        QStringLiteral("/home/me/参数/云台.qzpf"),
        QStringLiteral("/") + QString(4000, QLatin1Char('p')),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.left(60).toStdString());
        // The fixture lasts for the whole loop, so each path needs the window minimised and the
        // records emptied again.
        window_.showMinimized();
        opened_.clear();
        handled_.clear();
        ASSERT_TRUE(second_.AskRunningCopyToOpen(path));
        ASSERT_TRUE(WaitUntil([&] { return !handled_.empty(); }));
        EXPECT_EQ(handled_, std::vector<bool>{true});
        EXPECT_EQ(opened_, std::vector<QString>{path});
        EXPECT_TRUE(raisedWhenOpened_);
    }
}

// Anything but a well-formed request with an absolute path is neither opened nor raises.
TEST_F(ServingCopy, MalformedRequestsAreRefused)
{
    // In turn: wrong case, extra words, no path, a path not in base64, invalid base64, a relative
    // path, and a path with a zero byte, whose explicit length keeps the text from ending there.
    const QByteArray requests[] = {
        QByteArrayLiteral("RAISE\n"),
        QByteArrayLiteral("raise now\n"),
        QByteArrayLiteral("open \n"),
        QByteArrayLiteral("open /tmp/x.qzpf\n"),
        QByteArrayLiteral("open %%%%\n"),
        QByteArrayLiteral("open ") + QByteArrayLiteral("relative/set.qzpf").toBase64() + '\n',
        QByteArrayLiteral("open ") + QByteArray("/tmp/a\0b.qzpf", 14).toBase64() + '\n',
    };
    for (const QByteArray& request : requests) {
        SCOPED_TRACE(request.toStdString());
        handled_.clear();
        opened_.clear();
        // A failed ASSERT inside SendRaw only leaves SendRaw; this wrapper ends the test as well.
        ASSERT_NO_FATAL_FAILURE(SendRaw(request));
        EXPECT_EQ(handled_, std::vector<bool>{false});
        EXPECT_TRUE(opened_.empty());
        EXPECT_TRUE(window_.isMinimized());
    }
}

TEST_F(ServingCopy, OverlongRequestIsCutOffWithoutWaitingForItsEnd)
{
    // No line break is sent, so the refusal has to come from the length alone.
    ASSERT_NO_FATAL_FAILURE(SendRaw(QByteArray(SingleInstance::kLongestRequest + 100, 'A')));
    EXPECT_EQ(handled_, std::vector<bool>{false});
    EXPECT_TRUE(window_.isMinimized());

    // A path too long for a request is not sent at all.
    EXPECT_FALSE(second_.AskRunningCopyToOpen(QStringLiteral("/") + QString(5000, QLatin1Char('p'))));
}

// No instance has acquired the lock or begun serving in this fresh directory, so both requests
// must report failure.
TEST(SingleInstance, AskingFailsWhenNoCopyListens)
{
    ScopedRuntimeDirectory runtime;
    SingleInstance lonely(QStringLiteral("VUZADUVIZARI"));
    EXPECT_FALSE(lonely.AskRunningCopyToRaise());
    EXPECT_FALSE(lonely.AskRunningCopyToOpen(QStringLiteral("/tmp/set.qzpf")));
}
