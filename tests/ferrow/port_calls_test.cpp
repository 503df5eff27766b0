// SPDX-License-Identifier: GPL-3.0-or-later
#include "child_process.h"
#include "port_call_log.h"
#include "pseudo_terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Seen from the system calls: starting with three ports and ticking makes none on any of them
// (no open, so no raised DTR, no new settings, no flush); connecting opens only the chosen one,
// locks it, asks it for low latency and discards its unsent output before closing it.
TEST(FerrowPortCalls, OnlyTheChosenPortIsEverOpened)
{
    PseudoTerminal first, second, third;
    const std::string chosen = first.LinkAsVirtualPort("a-port");
    second.LinkAsVirtualPort("b-port");
    third.LinkAsVirtualPort("c-port");
    const PortCallLog log({first.slaveName(), second.slaveName(), third.slaveName()});
    ChildSetup setup;
    setup.environment = log.Environment();
    setup.environment.emplace_back("QT_QPA_PLATFORM", "offscreen");

    const ChildOutcome started = RunChild(FERROW_PORT_CALL_CHILD, {"start"}, setup);
    ASSERT_EQ(started.status, 0) << started.err;
    EXPECT_TRUE(log.Calls().empty()) << log.Text();

    const ChildOutcome connected = RunChild(FERROW_PORT_CALL_CHILD, {"connect", chosen}, setup);
    ASSERT_EQ(connected.status, 0) << connected.err;
    const std::vector<PortCall> calls = log.CallsOn(first.slaveName());
    const long opened = FirstCallIndex(calls, "open");
    const long locked = FirstCallIndex(calls, "flock", "LOCK_EX|LOCK_NB");
    const long latency = FirstCallIndex(calls, "ioctl", "TIOCGSERIAL");
    const long closed = FirstCallIndex(calls, "close");
    long discarded = -1;
    for (long index = 0; index < closed; ++index) {
        const PortCall& call = calls[static_cast<std::size_t>(index)];
        if (call.call == "tcflush" && (call.detail == "TCOFLUSH" || call.detail == "TCIOFLUSH"))
            discarded = index;
    }
    EXPECT_EQ(opened, 0) << log.Text();
    EXPECT_GT(locked, opened) << log.Text();
    EXPECT_GT(latency, opened) << log.Text();
    EXPECT_GT(discarded, latency) << "unsent output discarded before the close\n" << log.Text();
    EXPECT_EQ(closed, static_cast<long>(calls.size()) - 1) << log.Text();
    EXPECT_TRUE(log.CallsOn(second.slaveName()).empty()) << log.Text();
    EXPECT_TRUE(log.CallsOn(third.slaveName()).empty()) << log.Text();
}
