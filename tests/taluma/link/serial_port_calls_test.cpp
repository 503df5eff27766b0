// SPDX-License-Identifier: GPL-3.0-or-later
#include "child_process.h"
#include "port_call_log.h"
#include "pseudo_terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The chosen port is locked, set up, asked for low latency (which a pseudo-terminal refuses), and
// has its unsent output discarded before the close, so the close cannot wait for a device that
// stopped reading. A port nobody chose is not touched at all.
TEST(SerialPortCalls, TheChosenPortIsSetUpForLowLatencyAndFlushedBeforeCloseAndNoOtherIsTouched)
{
    PseudoTerminal chosen;
    PseudoTerminal bystander;
    const std::string link = chosen.LinkAsVirtualPort("a-gimbal");
    const PortCallLog log({chosen.slaveName(), bystander.slaveName()});
    ChildSetup setup;
    setup.environment = log.Environment();

    const ChildOutcome outcome = RunChild(SERIAL_PORT_CALL_CHILD, {link}, setup);
    ASSERT_EQ(outcome.status, 0) << outcome.err;

    const std::vector<PortCall> calls = log.CallsOn(chosen.slaveName());
    const long opened = FirstCallIndex(calls, "open");
    const long locked = FirstCallIndex(calls, "flock", "LOCK_EX|LOCK_NB");
    const long set_up = FirstCallIndex(calls, "tcsetattr");
    const long latency = FirstCallIndex(calls, "ioctl", "TIOCGSERIAL");
    const long discarded = FirstCallIndex(calls, "tcflush", "TCOFLUSH");
    const long closed = FirstCallIndex(calls, "close");
    EXPECT_EQ(opened, 0) << log.Text();
    EXPECT_GT(locked, opened) << log.Text();
    EXPECT_GT(set_up, locked) << log.Text();
    EXPECT_GT(latency, set_up) << log.Text();
    EXPECT_GT(discarded, latency) << log.Text();
    EXPECT_EQ(closed, static_cast<long>(calls.size()) - 1) << log.Text();
    EXPECT_GT(closed, discarded) << log.Text();
    EXPECT_TRUE(log.CallsOn(bystander.slaveName()).empty()) << log.Text();
}
