// SPDX-License-Identifier: GPL-3.0-or-later
#include "child_process.h"
#include "port_call_log.h"
#include "pseudo_terminal.h"
#include "scoped_runtime_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The chosen port is locked, set up, asked for low latency (which a pseudo-terminal refuses), and
// has its unsent output discarded before the close, so the close cannot wait for a device that
// stopped reading. A port nobody chose is not touched at all.
TEST(SerialPortCalls, TheChosenPortIsSetUpForLowLatencyAndFlushedBeforeCloseAndNoOtherIsTouched)
{
    // Each test links its port in a folder of its own: the tests of this file run side by side.
    const ScopedRuntimeDirectory runtime;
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

// On a driver that has the serial settings, one TIOCSSERIAL asks for low latency and for a close
// that does not wait for bytes the device has not taken.
TEST(SerialPortCalls, ADriverWithSerialSettingsIsAskedForLowLatencyAndNoClosingWait)
{
    const ScopedRuntimeDirectory runtime;
    PseudoTerminal chosen;
    const std::string link = chosen.LinkAsVirtualPort("a-gimbal");
    const PortCallLog log({chosen.slaveName()});
    ChildSetup setup;
    setup.environment = log.Environment();
    setup.environment.emplace_back("PORT_CALL_SERIAL_DRIVER", "1");

    const ChildOutcome outcome = RunChild(SERIAL_PORT_CALL_CHILD, {link}, setup);
    ASSERT_EQ(outcome.status, 0) << outcome.err;

    const std::vector<PortCall> calls = log.CallsOn(chosen.slaveName());
    const long asked = FirstCallIndex(calls, "ioctl", "TIOCGSERIAL");
    const long tuned = FirstCallIndex(calls, "ioctl", "TIOCSSERIAL:low_latency,closing_wait=none");
    EXPECT_GE(asked, 0) << log.Text();
    EXPECT_GT(tuned, asked) << log.Text();
    EXPECT_LT(tuned, FirstCallIndex(calls, "close")) << log.Text();
}
