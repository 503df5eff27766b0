// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_port_table.h"

#include "fake_system_root.h"
#include "pseudo_terminal.h"
#include "scoped_runtime_directory.h"
#include "temporary_folder.h"
#include "virtual_ports.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace host;

// Virtual ports are listed under their full paths, which start with '/', so they come before
// every system device name and take the first numbers.
TEST(SerialPortTable, VirtualPortsSortCaseInsensitivelyAndNumbersFollowPositions)
{
    // Declared first and so destroyed last, after the pseudo-terminal the links point to.
    ScopedRuntimeDirectory runtime;
    std::string error;
    ASSERT_TRUE(EnsureVirtualPortDirectory(&error)) << error;
    const std::string directory = VirtualPortDirectory();
    const PseudoTerminal line;
    // Created in neither the expected nor the byte order: a plain byte comparison would give Beta,
    // Zeta, alpha, because ASCII capitals come before small letters. All three links lead to the
    // same pseudo-terminal, yet each must keep a row of its own.
    for (const char* link : {"Zeta", "alpha", "Beta"})
        ASSERT_EQ(symlink(line.slaveName().c_str(), (directory + "/" + link).c_str()), 0);

    const std::vector<SerialPortEntry> table = ListSerialPorts();
    // A minimum, because no fake system root is set up here and the machine's own ports may follow
    // the three links.
    ASSERT_GE(table.size(), 3u);
    const char* expectedOrder[] = {"alpha", "Beta", "Zeta"};
    for (int position = 0; position < 3; ++position) {
        const std::string path = directory + "/" + expectedOrder[position];
        EXPECT_EQ(table[static_cast<std::size_t>(position)].name, path);
        EXPECT_EQ(table[static_cast<std::size_t>(position)].devicePath, path);
        // Numbers count from 1 while the table counts from 0, so alpha at index 0 is number 1 and
        // Zeta at index 2 is number 3.
        EXPECT_EQ(SerialPortDevicePath(position + 1), path);
    }
    // Numbers outside 1 to the table's size give an empty path; with three ports, 4 is the first
    // one too high.
    EXPECT_EQ(SerialPortDevicePath(0), "");
    EXPECT_EQ(SerialPortDevicePath(-1), "");
    EXPECT_EQ(SerialPortDevicePath(static_cast<int>(table.size()) + 1), "");
}

TEST(SerialPortTable, ByIdLinksAreAttachedToTheDevicesTheyResolveTo)
{
    TemporaryFolder byId;
    const PseudoTerminal first;
    const PseudoTerminal second;
    ASSERT_EQ(symlink(first.slaveName().c_str(), byId.File("usb-Maker_Adapter_A1-if00").c_str()), 0);
    // A link whose target does not exist must neither disturb the scan nor end up on an entry.
    ASSERT_EQ(symlink("/dev/nowhere", byId.File("usb-Gone_Adapter-if00").c_str()), 0);
    // Built by hand, so the match can rest only on the device path; the names "a" and "b" occur in
    // no link.
    std::vector<SerialPortEntry> table = {{"a", first.slaveName(), {}, {}, {}, {}, {}},
                                          {"b", second.slaveName(), {}, {}, {}, {}, {}}};
    AttachByIdPaths(table, byId.Path());
    EXPECT_EQ(table[0].byIdPath, byId.File("usb-Maker_Adapter_A1-if00"));
    EXPECT_EQ(table[1].byIdPath, "");

    // A folder that does not exist leaves the table as it was, including the path attached before.
    AttachByIdPaths(table, byId.File("absent"));
    EXPECT_EQ(table[0].byIdPath, byId.File("usb-Maker_Adapter_A1-if00"));
}

// The system's own ports are found by their records, listed with their note, and never chosen by
// default; a pseudo-terminal beside them is an ordinary port.
TEST(SerialPortTable, TheSystemsConsoleAndAUartWithoutAChipAreListedWithTheirNote)
{
    const ScopedRuntimeDirectory runtime;
    FakeSystemRoot system;
    PseudoTerminal gimbal;
    const std::string link = gimbal.LinkAsVirtualPort("gimbal");
    const std::vector<SerialPortEntry> table = ListSerialPorts();
    // The one virtual port and the three ports of the fake system; the exact size also keeps the
    // loop below within the expected rows.
    ASSERT_EQ(table.size(), 4u);
    const struct {
        std::string name;
        std::string device;
        PortNote note;
    } expected[] = {
        {link, link, PortNote::None},
        {"ttyAMA0", system.Device("ttyAMA0"), PortNote::SystemConsole},
        {"ttyS0", system.Device("ttyS0"), PortNote::SystemConsole},
        {"ttyS1", system.Device("ttyS1"), PortNote::NoDevice},
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].name, expected[i].name);
        EXPECT_EQ(table[i].devicePath, expected[i].device);
        EXPECT_EQ(table[i].note, expected[i].note) << table[i].name;
        EXPECT_EQ(MayChooseByDefault(table[i]), expected[i].note == PortNote::None) << table[i].name;
    }
    // Listing the ports must not leave the console's line open.
    EXPECT_FALSE(system.Line("ttyS0").HeldByProgram());
}
