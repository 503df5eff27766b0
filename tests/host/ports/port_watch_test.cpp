// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_watch.h"

#include "fake_system_root.h"
#include "pseudo_terminal.h"
#include "scoped_runtime_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/eventfd.h>
#include <unistd.h>

using namespace host;
using Clock = std::chrono::steady_clock;

namespace {

bool Lists(const PortWatch& watch, const std::string& name)
{
    return std::any_of(watch.Ports().begin(), watch.Ports().end(),
                       [&](const SerialPortEntry& port) { return port.name == name; });
}

// Waits for changes until the table lists (or no longer lists) the port, within ten seconds.
bool WaitUntilListed(PortWatch& watch, const std::string& name, bool listed)
{
    const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
    while (Lists(watch, name) != listed) {
        if (watch.WaitForChange(-1, end) == PortWatch::Wait::TimedOut)
            return false;
    }
    return true;
}

}  // namespace

// A virtual port that comes is seen, and so is one whose pseudo-terminal goes although its link
// stays; a stop event ends a wait at once, and a wait with nothing happening ends at its deadline.
TEST(PortWatch, VirtualPortsComeAndGoAndAWaitEndsOnItsStopOrDeadline)
{
    const ScopedRuntimeDirectory runtime;
    PortWatch watch;
    PseudoTerminal board;
    const std::string link = board.LinkAsVirtualPort("board");
    EXPECT_TRUE(WaitUntilListed(watch, link, true));
    board.CloseSlave();
    board.CloseMaster();
    EXPECT_TRUE(WaitUntilListed(watch, link, false));
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link stays behind";
    // Before the pseudo-terminal's number is given to somebody else's.
    ASSERT_EQ(unlink(link.c_str()), 0);
    watch.Refresh();

    const int stop = eventfd(1, EFD_CLOEXEC);
    ASSERT_GE(stop, 0);
    EXPECT_EQ(watch.WaitForChange(stop, Clock::now() + std::chrono::seconds(60)), PortWatch::Wait::Stopped);
    close(stop);
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(watch.WaitForChange(-1, start + std::chrono::milliseconds(300)), PortWatch::Wait::TimedOut);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(300));
}

// A device of the system's that appears is seen with its note, as the port table gives it.
TEST(PortWatch, ASystemPortThatAppearsIsSeen)
{
    const ScopedRuntimeDirectory runtime;
    FakeSystemRoot system;
    PortWatch watch;
    ASSERT_TRUE(Lists(watch, "ttyS0"));
    EXPECT_FALSE(watch.UdevAnnounces()) << "no udev announces a test's records";
    PseudoTerminal adapter;
    std::filesystem::create_directories(system.Path() + "/sys/class/tty/ttyUSB0/device");
    ASSERT_EQ(symlink(adapter.slaveName().c_str(), system.Device("ttyUSB0").c_str()), 0);
    EXPECT_TRUE(WaitUntilListed(watch, "ttyUSB0", true));
    ASSERT_EQ(unlink(system.Device("ttyUSB0").c_str()), 0);
    std::filesystem::remove_all(system.Path() + "/sys/class/tty/ttyUSB0");
    EXPECT_TRUE(WaitUntilListed(watch, "ttyUSB0", false));
}
