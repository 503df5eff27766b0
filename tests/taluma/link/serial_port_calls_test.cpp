// SPDX-License-Identifier: GPL-3.0-or-later
#include "child_process.h"
#include "port_call_log.h"
#include "pseudo_terminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Position of the first call of that kind on the device; -1 when there is none.
long FirstIndex(const std::vector<PortCall>& calls, const std::string& call, const std::string& detail = {})
{
    const auto found = std::find_if(calls.begin(), calls.end(), [&](const PortCall& made) {
        return made.call == call && (detail.empty() || made.detail == detail);
    });
    return found == calls.end() ? -1 : static_cast<long>(found - calls.begin());
}

}  // namespace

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
    const long opened = FirstIndex(calls, "open");
    const long locked = FirstIndex(calls, "flock", "LOCK_EX|LOCK_NB");
    const long set_up = FirstIndex(calls, "tcsetattr");
    const long latency = FirstIndex(calls, "ioctl", "TIOCGSERIAL");
    const long discarded = FirstIndex(calls, "tcflush", "TCOFLUSH");
    const long closed = FirstIndex(calls, "close");
    EXPECT_EQ(opened, 0) << log.Text();
    EXPECT_GT(locked, opened) << log.Text();
    EXPECT_GT(set_up, locked) << log.Text();
    EXPECT_GT(latency, set_up) << log.Text();
    EXPECT_GT(discarded, latency) << log.Text();
    EXPECT_EQ(closed, static_cast<long>(calls.size()) - 1) << log.Text();
    EXPECT_GT(closed, discarded) << log.Text();
    EXPECT_TRUE(log.CallsOn(bystander.slaveName()).empty()) << log.Text();
}
