// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_device.h"

#include "pseudo_terminal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

using namespace host;

// A line whose far end stopped reading: the queue fills, and a write gives up at its deadline or
// at the stop event instead of waiting for ever; closing does not wait for the queue to drain.
TEST(SerialDevice, WritesToALineNobodyReadsEndAndCloseDoesNotWait)
{
    const PseudoTerminal line(PseudoTerminal::Mode::Raw);
    OpenedSerialDevice opened = OpenSerialDevice(line.slaveName().c_str());
    ASSERT_GE(opened.descriptor, 0) << opened.error;
    const std::vector<std::uint8_t> flood(256 * 1024, 0x55);

    errno = 0;
    EXPECT_FALSE(WriteAllToSerialDevice(opened.descriptor, flood, -1, 50));
    EXPECT_EQ(errno, ETIMEDOUT);

    const int stop = eventfd(1, EFD_CLOEXEC);
    ASSERT_GE(stop, 0);
    errno = 0;
    EXPECT_FALSE(WriteAllToSerialDevice(opened.descriptor, flood, stop, 60000));
    EXPECT_EQ(errno, EINTR);
    close(stop);

    EXPECT_TRUE(CloseSerialDevice(opened.descriptor));
    EXPECT_FALSE(line.HeldByProgram());
}

// Pseudo-terminals have no latency setting: asking fails, and the open goes on regardless.
TEST(SerialDevice, LowLatencyIsAskedForButNotRequired)
{
    const PseudoTerminal line;
    OpenedSerialDevice opened = OpenSerialDevice(line.slaveName().c_str());
    ASSERT_GE(opened.descriptor, 0) << opened.error;
    EXPECT_FALSE(TuneSerialDriver(opened.descriptor));
    EXPECT_TRUE(CloseSerialDevice(opened.descriptor));
}

TEST(SerialDevice, ASecondOpenOfAHeldDeviceIsRefusedAsBusy)
{
    const PseudoTerminal line;
    OpenedSerialDevice first = OpenSerialDevice(line.slaveName().c_str());
    ASSERT_GE(first.descriptor, 0) << first.error;
    OpenedSerialDevice second = OpenSerialDevice(line.slaveName().c_str());
    EXPECT_EQ(second.descriptor, -1);
    EXPECT_EQ(second.error, EBUSY);
    EXPECT_TRUE(CloseSerialDevice(first.descriptor));
}
