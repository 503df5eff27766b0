// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_lock_file.h"

#include "planted_lock.h"
#include "port_diagnosis.h"
#include "pseudo_terminal.h"
#include "serial_device.h"

#include <QString>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <pwd.h>
#include <string>
#include <unistd.h>

using namespace host;

namespace {

std::string LockPath(const std::string& device)
{
    return SerialLockFilePath(QString::fromStdString(device)).toStdString();
}

// Whatever is planted, looking, taking and opening answer at once, say what is there, and leave
// the port alone. Only a lock of a living process of the file's owner is believed.
TEST(SerialLockFile, PlantedLocksAreJudgedWithoutWaitingAndRefuseThePort)
{
    const struct {
        PlantedLockKind kind;
        SerialLockLook::State state;
        LockFault fault;
        PortProblem problem;
    } cases[] = {
        {PlantedLockKind::Fifo, SerialLockLook::State::Bad, LockFault::Fifo, PortProblem::BadLock},
        {PlantedLockKind::LinkToDevZero, SerialLockLook::State::Bad, LockFault::Link, PortProblem::BadLock},
        {PlantedLockKind::SparseGigabyte, SerialLockLook::State::Bad, LockFault::TooLarge, PortProblem::BadLock},
        {PlantedLockKind::LivingProcess, SerialLockLook::State::Held, LockFault::None, PortProblem::Busy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PlantedLockName(c.kind));
        const PseudoTerminal line;
        const PlantedLock planted(line.slaveName(), c.kind);
        ASSERT_TRUE(planted.Planted()) << planted.Path();

        const SerialLockLook look = LookAtSerialLock(planted.Path());
        EXPECT_EQ(look.state, c.state);
        EXPECT_EQ(look.fault, c.fault);
        EXPECT_EQ(look.owner, geteuid());

        const PortDiagnosis seen = LookAtPort(line.slaveName());
        EXPECT_EQ(seen.problem, c.problem);
        EXPECT_EQ(seen.lockFile, planted.Path());
        if (c.problem == PortProblem::Busy)
            EXPECT_NE(seen.holder.find("(pid " + std::to_string(planted.Process()) + ")"), std::string::npos);
        else
            EXPECT_EQ(seen.lockOwner, getpwuid(geteuid())->pw_name);

        OpenedSerialDevice opened = OpenSerialDevice(line.slaveName().c_str());
        EXPECT_EQ(opened.descriptor, -1);
        EXPECT_EQ(opened.error, EBUSY);
        EXPECT_EQ(DiagnoseOpenFailure(line.slaveName(), opened.error).problem, c.problem);
        EXPECT_FALSE(line.HeldByProgram());
    }
}

// Text that names no process, and a process of another user than the file's owner (anybody
// may write a file there naming somebody else's process), are no lock.
TEST(SerialLockFile, AFileThatNamesNoProcessOrAnotherUsersIsABadLock)
{
    const PseudoTerminal line;
    const std::string path = LockPath(line.slaveName());
    std::ofstream(path) << "not a process\n";
    EXPECT_EQ(LookAtSerialLock(path).fault, LockFault::NoProcess);
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        std::ofstream(path) << getppid() << "\n";
        ASSERT_EQ(chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        const SerialLockLook planted = LookAtSerialLock(path);
        EXPECT_EQ(planted.state, SerialLockLook::State::Bad);
        EXPECT_EQ(planted.fault, LockFault::OtherUsers);
        EXPECT_EQ(LookAtPort(line.slaveName()).lockOwner, "nobody");
    }
    unlink(path.c_str());
}

// A living process seen not to have the device open holds nothing by its lock (its process id
// used again, a program that let the device go, or a planted file): the port is taken.
TEST(SerialLockFile, ALockOfALivingProcessWithoutTheDeviceIsTakenOver)
{
    const PseudoTerminal line;
    const std::string path = LockPath(line.slaveName());
    std::ofstream(path) << getppid() << "\n";
    EXPECT_EQ(LookAtSerialLock(path).state, SerialLockLook::State::Held) << "without the device, believed";
    EXPECT_EQ(LookAtSerialLock(path, line.slaveName()).state, SerialLockLook::State::Stale);
    EXPECT_EQ(LookAtPort(line.slaveName()).problem, PortProblem::None);
    OpenedSerialDevice opened = OpenSerialDevice(line.slaveName().c_str());
    ASSERT_GE(opened.descriptor, 0) << opened.error;
    EXPECT_EQ(LookAtSerialLock(path).state, SerialLockLook::State::Ours);
    EXPECT_TRUE(CloseSerialDevice(opened.descriptor));
}

// The lock this process writes names it in the form both the old programs and Qt's read, is
// removed with the device, and one left by an ended process is taken over.
TEST(SerialLockFile, TheLockWrittenNamesThisProcessAndGoesWithTheDevice)
{
    const PseudoTerminal line;
    const std::string path = LockPath(line.slaveName());
    ASSERT_EQ(path.rfind(SerialLockDirectory() + "/LCK..", 0), 0u) << path;
    std::ofstream(path) << "2147483646\n";
    EXPECT_EQ(LookAtSerialLock(path).state, SerialLockLook::State::Stale);
    {
        OpenedSerialDevice opened = OpenSerialDevice(line.slaveName().c_str());
        ASSERT_GE(opened.descriptor, 0) << opened.error;
        ASSERT_TRUE(opened.lock);
        const SerialLockLook look = LookAtSerialLock(path);
        EXPECT_EQ(look.state, SerialLockLook::State::Ours);
        EXPECT_EQ(look.pid, getpid());
        std::ifstream written(path);
        std::string pid, program, host;
        std::getline(written, pid);
        std::getline(written, program);
        std::getline(written, host);
        EXPECT_EQ(pid, std::to_string(getpid()));
        EXPECT_FALSE(program.empty());
        EXPECT_TRUE(CloseSerialDevice(opened.descriptor));
    }
    EXPECT_EQ(LookAtSerialLock(path).state, SerialLockLook::State::Absent);
}

}  // namespace
