// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_call_log.h"

#include "child_process.h"
#include "pseudo_terminal.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

ChildSetup Recorded(const PortCallLog& log)
{
    ChildSetup setup;
    setup.environment = log.Environment();
    return setup;
}

// A pseudo-terminal has neither modem lines nor serial settings: those requests fail, and the
// failure is logged as the program met it. The only calls logged are those on the device behind
// the link, whose copy counts as the device too; none on the device only looked at, nor on the
// files that later got the device's descriptor numbers (the original's closed unseen, so no
// second close).
TEST(PortCallRecorder, LogsEveryCallOnADeviceOpenedThroughALinkAndNoneOnADeviceOnlyLookedAt)
{
    PseudoTerminal chosen;
    PseudoTerminal looked_at;
    TemporaryFolder folder;
    const std::string link = folder.File("gimbal");
    ASSERT_EQ(symlink(chosen.slaveName().c_str(), link.c_str()), 0);
    const PortCallLog log({link, looked_at.slaveName()});

    const ChildOutcome outcome = RunChild(PORT_CALL_CHILD, {"touch", link, looked_at.slaveName()}, Recorded(log));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    long descriptor = -1;
    unsigned int flags = 0;
    std::istringstream(outcome.out) >> descriptor >> flags;
    char opened[32];
    std::snprintf(opened, sizeof opened, "flags=0x%x", flags);

    const std::string& device = chosen.slaveName();
    const std::vector<PortCall> expected{
        {"open", device, opened, descriptor, ""},
        {"tcgetattr", device, "", 0, ""},
        {"tcsetattr", device, "TCSANOW", 0, ""},
        {"ioctl", device, "TIOCMBIS", -1, "ENOTTY"},
        {"ioctl", device, "TIOCGSERIAL", -1, "ENOTTY"},
        {"tcflush", device, "TCIOFLUSH", 0, ""},
        {"flock", device, "LOCK_EX|LOCK_NB", 0, ""},
        {"tcdrain", device, "", 0, ""},
        {"close", device, "", 0, ""},
    };
    EXPECT_EQ(log.Calls(), expected);
    EXPECT_EQ(log.CallsOn(link), log.Calls());
}

// stty moves the device onto its standard input and sets it there.
TEST(PortCallRecorder, FollowsAProgramOfTheSystemOntoTheDescriptorItMovedTheDeviceTo)
{
    PseudoTerminal line;
    const PortCallLog log({line.slaveName()});

    const ChildOutcome outcome = RunChild("/bin/stty", {"-F", line.slaveName(), "raw"}, Recorded(log));
    ASSERT_EQ(outcome.status, 0) << outcome.err;

    EXPECT_TRUE(log.Any("open", line.slaveName())) << log.Text();
    EXPECT_TRUE(log.Any("tcsetattr", line.slaveName())) << log.Text();
}

// The programs open their ports with QSerialPort: what it does on open, on raising DTR and on
// close is seen.
TEST(PortCallRecorder, SeesWhatQSerialPortDoesToThePort)
{
    PseudoTerminal line;
    const PortCallLog log({line.slaveName()});

    const ChildOutcome outcome = RunChild(PORT_CALL_CHILD, {"qt", line.slaveName()}, Recorded(log));
    ASSERT_EQ(outcome.status, 0) << outcome.err;

    for (const char* call : {"open", "tcsetattr", "close"})
        EXPECT_TRUE(log.Any(call, line.slaveName())) << call << " missing from:\n" << log.Text();
    EXPECT_TRUE(log.Any("ioctl", line.slaveName(), "TIOCMBIS")) << log.Text();
}

}  // namespace
