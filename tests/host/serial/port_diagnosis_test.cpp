// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_diagnosis.h"

#include "planted_lock.h"
#include "pseudo_terminal.h"
#include "serial_lock_file.h"
#include "temporary_folder.h"

#include <QString>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace host;

namespace {

std::string LockPath(const std::string& device)
{
    return SerialLockFilePath(QString::fromStdString(device)).toStdString();
}

// Removes a lock file the test wrote, whoever the test pretended it was.
class WrittenLock {
public:
    // The owner's process id goes on the first line. The stream is a temporary, closed at the end
    // of its statement, so the file is completely written when the constructor returns.
    WrittenLock(const std::string& device, pid_t owner) : path_(LockPath(device))
    {
        std::ofstream(path_) << owner << "\ngimbal-test\nlocalhost\n";
    }
    ~WrittenLock() { std::remove(path_.c_str()); }
    // A copy would remove the file while the other object still relies on it.
    WrittenLock(const WrittenLock&) = delete;
    WrittenLock& operator=(const WrittenLock&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Runs look in a child that has become the unprivileged user "nobody" and hands back what it
// found; the tests that need another user's view run only as root.
PortDiagnosis LookAsNobody(const std::string& device)
{
    // The pipe carries the result back, since what the child stores in its own memory after the
    // fork never reaches the parent.
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return {};
    const passwd* nobody = getpwnam("nobody");
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        // The order matters: once the user id is given up, the process may no longer change its
        // groups. Root's supplementary groups go as well, or they could still open the device for
        // the child.
        if (nobody == nullptr || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
            setuid(nobody->pw_uid) != 0)
            _exit(1);
        const PortDiagnosis seen = LookAtPort(device);
        // One field a line, in the order the parent reads them below. The holder and the error are
        // not passed on, so a caller cannot check them; a new field needs a line here and a
        // getline there.
        const std::string report = std::to_string(static_cast<int>(seen.problem)) + "\n" + seen.group + "\n" +
                                   seen.lockFile + "\n" + seen.lockOwner + "\n";
        const ssize_t written = write(pipe_ends[1], report.data(), report.size());
        // Leaves without running the exit handlers or flushing the buffers copied from the test
        // process.
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    // The parent's copy of the write end has to go before the loop, or read would never report the
    // end of the data and the test would hang.
    close(pipe_ends[1]);
    std::string report;
    char chunk[256];
    ssize_t got;
    // Reads to the end before waiting for the child, so a report larger than the pipe's buffer
    // cannot block both sides.
    while ((got = read(pipe_ends[0], chunk, sizeof chunk)) > 0)
        report.append(chunk, static_cast<std::size_t>(got));
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    PortDiagnosis seen;
    std::istringstream lines(report);
    std::string problem;
    // Nothing arrived, for instance because there is no user "nobody" or the change of user
    // failed. The error -1 is no errno value, which tells this apart from a real failed call.
    if (!std::getline(lines, problem) || problem.empty()) {
        seen.problem = PortProblem::Failed;
        seen.error = -1;
        return seen;
    }
    seen.problem = static_cast<PortProblem>(std::stoi(problem));
    std::getline(lines, seen.group);
    std::getline(lines, seen.lockFile);
    std::getline(lines, seen.lockOwner);
    return seen;
}

// Gives a process id that was real but has no process any more. The wait is essential: until it is
// reaped, an ended child remains as a zombie and its id still counts as existing.
pid_t EndedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

TEST(PortDiagnosis, AFreePortAndAMissingOne)
{
    const PseudoTerminal line;
    EXPECT_EQ(LookAtPort(line.slaveName()).problem, PortProblem::None);
    EXPECT_EQ(LookAtPort("/dev/no-such-adapter").problem, PortProblem::Missing);
}

TEST(PortDiagnosis, ALivingLockOwnerMakesThePortBusyThroughAnyLinkToIt)
{
    TemporaryFolder links;
    const PseudoTerminal line;
    const std::string link = links.File("by-id-adapter");
    ASSERT_EQ(symlink(line.slaveName().c_str(), link.c_str()), 0);
    // Both names must lead to one lock file, or a program using the link would miss a lock taken
    // under the device's own name.
    EXPECT_EQ(LockPath(link), LockPath(line.slaveName()));

    const PlantedLock lock(line.slaveName(), PlantedLockKind::LivingProcess);
    ASSERT_TRUE(lock.Planted());
    const PortDiagnosis seen = LookAtPort(link);
    EXPECT_EQ(seen.problem, PortProblem::Busy);
    EXPECT_EQ(seen.lockFile, lock.Path());
    // The brackets make the match exact: "(pid 12)" is not found in "(pid 123)".
    EXPECT_NE(seen.holder.find("(pid " + std::to_string(lock.Process()) + ")"), std::string::npos) << seen.holder;
}

// A lock whose owner has ended is taken over on open; it is only worth telling when this user
// cannot remove it, as after a run with sudo.
TEST(PortDiagnosis, AStaleLockMattersOnlyWhenItCannotBeRemoved)
{
    const PseudoTerminal line;
    const WrittenLock lock(line.slaveName(), EndedProcess());
    // The file belongs to the user who is looking, who can remove it, so nothing is reported.
    EXPECT_EQ(LookAtPort(line.slaveName()).problem, PortProblem::None);
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's lock can only be planted by root";
    struct stat folder {};
    ASSERT_EQ(stat(lock.Path().substr(0, lock.Path().rfind('/')).c_str(), &folder), 0);
    // In a sticky directory only the file's owner, the directory's owner or root may remove a
    // file. Without that bit "nobody" might be able to remove the lock, and it would not be worth
    // telling.
    if ((folder.st_mode & S_ISVTX) == 0)
        GTEST_SKIP() << "the lock directory is not sticky here";
    // Open to everybody, so that missing rights on the device do not hide the stale lock.
    ASSERT_EQ(chmod(line.slaveName().c_str(), 0666), 0);
    const PortDiagnosis seen = LookAsNobody(line.slaveName());
    EXPECT_EQ(seen.problem, PortProblem::StaleLock);
    EXPECT_EQ(seen.lockFile, lock.Path());
    EXPECT_EQ(seen.lockOwner, "root");
}

TEST(PortDiagnosis, AnotherProcessesFlockMakesThePortBusy)
{
    const PseudoTerminal line;
    // Tells the parent that the lock is held; without it the look could come before the child's
    // flock.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const int device = open(line.slaveName().c_str(), O_RDWR | O_NOCTTY);
        const char done = device >= 0 && flock(device, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        if (write(ready[1], &done, 1) != 1)
            _exit(1);
        // A flock lasts as long as its open file, so the child stays alive with the device open
        // until it is killed.
        pause();
        _exit(0);
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    ASSERT_EQ(done, 'y');
    const PortDiagnosis seen = LookAtPort(line.slaveName());
    // The look is over, so the holder can go; the checks below need only the saved result and its
    // process id.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(seen.problem, PortProblem::Busy);
    EXPECT_NE(seen.holder.find("(pid " + std::to_string(holder) + ")"), std::string::npos) << seen.holder;
}

TEST(PortDiagnosis, ADeviceOfAnotherGroupNamesTheGroupToJoin)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a device to another group";
    const PseudoTerminal line;
    const struct group* dialout = getgrnam("dialout");
    // Where the system has no dialout group, group 0 stands in and the expected name below becomes
    // "root".
    const gid_t group = dialout != nullptr ? dialout->gr_gid : 0;
    ASSERT_EQ(chown(line.slaveName().c_str(), 0, group), 0);
    // Owner and group may read and write, others nothing; "nobody" has dropped its extra groups
    // and falls under others.
    ASSERT_EQ(chmod(line.slaveName().c_str(), 0660), 0);
    const PortDiagnosis seen = LookAsNobody(line.slaveName());
    EXPECT_EQ(seen.problem, PortProblem::NoPermission);
    EXPECT_EQ(seen.group, dialout != nullptr ? "dialout" : "root");
}

TEST(PortDiagnosis, OpenFailuresAreNamedByTheirCause)
{
    // The port exists and is free, so each answer has to come from the error number handed in and
    // not from the state of the device.
    const PseudoTerminal line;
    const struct {
        int error;
        PortProblem problem;
    } cases[] = {
        {ENOENT, PortProblem::Missing}, {ENXIO, PortProblem::Missing},       {ENODEV, PortProblem::Missing},
        {EIO, PortProblem::Missing},    {EACCES, PortProblem::NoPermission}, {EBUSY, PortProblem::Busy},
        {EINVAL, PortProblem::Failed},
    };
    for (const auto& item : cases) {
        const PortDiagnosis seen = DiagnoseOpenFailure(line.slaveName(), item.error);
        EXPECT_EQ(seen.problem, item.problem) << item.error;
        // EINVAL has no cause of its own, so the number and the name of the failed call are kept
        // for the message.
        if (item.problem == PortProblem::Failed) {
            EXPECT_EQ(seen.error, item.error);
            EXPECT_STREQ(seen.call, "open");
        }
    }
}
