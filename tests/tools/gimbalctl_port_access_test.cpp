// SPDX-License-Identifier: GPL-3.0-or-later
// gimbalctl's --port among a table of ports as the system might list them: two adapters of one
// kind, one without USB facts and a virtual port.
#include "port_access.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <string>
#include <vector>

using namespace gimbalctl;
using host::SerialPortEntry;

namespace {

const std::vector<SerialPortEntry> kTable = {
    {"/run/user/1000/gimbal-ports/gimbal-sim", "/run/user/1000/gimbal-ports/gimbal-sim", "", "", "", {}, {}},
    {"ttyACM0", "/dev/ttyACM0", "", "", "", {}, {}},
    {"ttyUSB0", "/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K-if00-port0", "FT232R USB UART", "A10K",
     0x0403, 0x6001},
    {"ttyUSB1", "/dev/ttyUSB1", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_B20L-if00-port0", "FT232R USB UART", "B20L",
     0x0403, 0x6001},
};

TEST(ChoosePort, AnyFormOfTheSpecChoosesItsOnePort)
{
    const struct {
        std::string spec;
        std::string chosen;
    } cases[] = {
        {"ttyUSB1", "/dev/ttyUSB1"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K-if00-port0", "/dev/ttyUSB0"},
        {"usb-FTDI_FT232R_USB_UART_B20L-if00-port0", "/dev/ttyUSB1"},
        {"0403:6001:b20l", "/dev/ttyUSB1"},
        {"/run/user/1000/gimbal-ports/gimbal-sim", "/run/user/1000/gimbal-ports/gimbal-sim"},
        {"/dev/ttyS4", "/dev/ttyS4"},  // not listed, opened as given
    };
    for (const auto& c : cases) {
        const PortChoice choice = ChoosePort(kTable, c.spec);
        ASSERT_TRUE(choice.port.has_value()) << c.spec << ": " << choice.error;
        EXPECT_EQ(choice.port->devicePath, c.chosen) << c.spec;
        EXPECT_TRUE(choice.error.empty()) << c.spec;
    }
}

// A spec that fits two adapters chooses neither and names both, so the user can tell which is
// which; no spec chooses only when there is one port.
TEST(ChoosePort, NoPortIsGuessed)
{
    const std::vector<SerialPortEntry> one(kTable.begin() + 1, kTable.begin() + 2);
    const struct {
        std::vector<SerialPortEntry> table;
        std::string spec;
        std::vector<std::string> said;
    } cases[] = {
        {kTable,
         "0403:6001",
         {"\"0403:6001\" fits several ports", "ttyUSB0 \u2013 FT232R USB UART (A10K)",
          "ttyUSB1 \u2013 FT232R USB UART (B20L)"}},
        {kTable, "ttyUSB7", {"no port named \"ttyUSB7\""}},
        {kTable, "", {"several ports (", "ttyACM0", "ttyUSB1"}},
        {{}, "", {"no serial port found"}},
    };
    for (const auto& c : cases) {
        const PortChoice choice = ChoosePort(c.table, c.spec);
        EXPECT_FALSE(choice.port.has_value()) << c.spec;
        for (const std::string& text : c.said)
            EXPECT_NE(choice.error.find(text), std::string::npos) << c.spec << ": " << choice.error;
        EXPECT_EQ(choice.error.find('\n'), std::string::npos) << "one line";
    }
    const PortChoice only = ChoosePort(one, "");
    ASSERT_TRUE(only.port.has_value());
    EXPECT_EQ(only.port->name, "ttyACM0");
}

// The system's console and a UART with no chip are set aside when no port is named: the one port
// left is the default, and a console alone is not used unless named.
TEST(ChoosePort, TheSystemsOwnPortsAreUsedOnlyWhenNamed)
{
    SerialPortEntry console{"ttyS0", "/dev/ttyS0", "", "", "", {}, {}};
    console.note = host::PortNote::SystemConsole;
    SerialPortEntry empty_uart{"ttyS1", "/dev/ttyS1", "", "", "", {}, {}};
    empty_uart.note = host::PortNote::NoDevice;
    const SerialPortEntry& gimbal = kTable[0];

    const PortChoice left = ChoosePort({console, empty_uart, gimbal}, "");
    ASSERT_TRUE(left.port.has_value()) << left.error;
    EXPECT_EQ(left.port->name, gimbal.name);

    const PortChoice alone = ChoosePort({console, empty_uart}, "");
    EXPECT_FALSE(alone.port.has_value());
    EXPECT_NE(alone.error.find("ttyS0 is left alone (system console)"), std::string::npos) << alone.error;
    EXPECT_NE(alone.error.find("ttyS1 is left alone (no device)"), std::string::npos) << alone.error;

    const PortChoice named = ChoosePort({console, empty_uart, gimbal}, "ttyS0");
    ASSERT_TRUE(named.port.has_value()) << named.error;
    EXPECT_EQ(named.port->name, "ttyS0");
}

// A failure the looking cannot explain names the Linux call that failed and its errno text.
TEST(OpenFailureText, NamesTheCallThatFailed)
{
    const SerialPortEntry& port = kTable[2];
    host::OpenedSerialDevice set_up_failed;
    set_up_failed.failed_step = "tcsetattr";
    set_up_failed.error = EIO;
    EXPECT_EQ(OpenFailureText(port, set_up_failed), "cannot open ttyUSB0: tcsetattr failed: Input/output error");
    host::OpenedSerialDevice open_failed;
    open_failed.error = EINVAL;
    EXPECT_EQ(OpenFailureText(port, open_failed), "cannot open ttyUSB0: error: open failed: Invalid argument");
}

}  // namespace
