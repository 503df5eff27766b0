// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_return_wait.h"

#include "port_identity.h"
#include "pseudo_terminal.h"
#include "scoped_runtime_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sys/eventfd.h>
#include <unistd.h>

using namespace host;
using std::chrono::milliseconds;

// A board on a virtual port leaves: while it stays away the wait ends when the stop event is set,
// however much patience is left, or when the patience is spent. Back under another name, it is
// found as the one newcomer and opened for exclusive use.
TEST(PortReturnWait, StopsOrGivesUpWhileTheDeviceIsAwayAndOpensItWhereItComesBack)
{
    const ScopedRuntimeDirectory runtime;
    std::optional<PseudoTerminal> board(std::in_place);
    const std::string link = board->LinkAsVirtualPort("board");
    ASSERT_FALSE(link.empty());
    const std::vector<SerialPortEntry> before = ListSerialPorts();
    const auto entry = std::find_if(before.begin(), before.end(),
                                    [&](const SerialPortEntry& port) { return port.devicePath == link; });
    ASSERT_NE(entry, before.end());
    const std::string identity = PortIdentityKey(*entry);
    board.reset();

    const int stop = eventfd(1, EFD_CLOEXEC);
    ASSERT_GE(stop, 0);
    EXPECT_EQ(AwaitPortReturn(before, identity, stop, milliseconds{60000}).outcome, PortReturnOutcome::Stopped);
    close(stop);
    const ReturnedPort away = AwaitPortReturn(before, identity, -1, 3 * kPortReturnPollInterval);
    EXPECT_EQ(away.outcome, PortReturnOutcome::Gone);
    EXPECT_LT(away.device.descriptor, 0);

    PseudoTerminal returned;
    const std::string renamed = returned.LinkAsVirtualPort("board-boot");
    ASSERT_FALSE(renamed.empty());
    ReturnedPort back = AwaitPortReturn(before, identity, -1, milliseconds{60000});
    ASSERT_EQ(back.outcome, PortReturnOutcome::Returned);
    EXPECT_EQ(back.entry.devicePath, renamed);
    EXPECT_GE(FindPortByIdentity(back.table, PortIdentityKey(back.entry)), 0);
    EXPECT_TRUE(returned.HeldByProgram());
    EXPECT_TRUE(CloseSerialDevice(back.device.descriptor));
    EXPECT_FALSE(returned.HeldByProgram());
}
