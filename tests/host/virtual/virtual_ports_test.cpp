// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual_ports.h"

#include "pseudo_terminal.h"
#include "scoped_runtime_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace host;

namespace {

// Points XDG_RUNTIME_DIR at a fresh temporary directory for the test's lifetime.
class VirtualPortsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without a directory.
        ASSERT_TRUE(directory_.IsValid());
        runtime_ = directory_.Path();
    }
    ScopedRuntimeDirectory directory_;
    std::string runtime_;
};

TEST_F(VirtualPortsTest, DirectoryFollowsRuntimeDirectory)
{
    EXPECT_EQ(VirtualPortDirectory(), runtime_ + "/gimbal-ports");
    // Without the variable the path falls back to /tmp with the effective user id, such as
    // /tmp/gimbal-ports-1000 for user 1000.
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(VirtualPortDirectory(), "/tmp/gimbal-ports-" + std::to_string(geteuid()));
    // The environment belongs to the whole process, so the value is put back before the fixture is
    // torn down.
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
}

TEST_F(VirtualPortsTest, ListsLinksToCharacterDevicesOnly)
{
    std::string error;
    ASSERT_TRUE(EnsureVirtualPortDirectory(&error)) << error;
    const std::string directory = VirtualPortDirectory();

    PseudoTerminal simulator;
    ASSERT_EQ(simulator.LinkAsVirtualPort("b-sim"), directory + "/b-sim");
    // Being a character device is enough to be listed: /dev/null is no terminal and still counts.
    ASSERT_EQ(symlink("/dev/null", (directory + "/a-null").c_str()), 0);
    ASSERT_EQ(symlink("/nonexistent", (directory + "/dangling").c_str()), 0);
    const int plain = open((directory + "/plain-file").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(plain, 0);
    close(plain);

    // The result is sorted by name, although b-sim was linked first.
    const std::vector<std::string> expected = {directory + "/a-null", directory + "/b-sim"};
    EXPECT_EQ(ListVirtualPorts(), expected);
}

TEST_F(VirtualPortsTest, IgnoresDirectoryWritableByOthers)
{
    std::string error;
    ASSERT_TRUE(EnsureVirtualPortDirectory(&error)) << error;
    const std::string directory = VirtualPortDirectory();
    ASSERT_EQ(symlink("/dev/null", (directory + "/port").c_str()), 0);
    ASSERT_EQ(ListVirtualPorts().size(), 1u);

    // Only the mode changes between the two listings, so the loss of the entry is due to it.
    // Ensuring the directory then fails with a message instead of accepting it.
    ASSERT_EQ(chmod(directory.c_str(), 0777), 0);
    EXPECT_TRUE(ListVirtualPorts().empty());
    EXPECT_FALSE(EnsureVirtualPortDirectory(&error));
    EXPECT_FALSE(error.empty());
}

TEST_F(VirtualPortsTest, MissingDirectoryListsNothing)
{
    // SetUp provides only the runtime directory; the port directory inside it has not been made.
    EXPECT_TRUE(ListVirtualPorts().empty());
}

}  // namespace
