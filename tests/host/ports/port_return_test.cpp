// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_return.h"

#include "port_identity.h"

#include <gtest/gtest.h>

using namespace host;

namespace {

// Has neither link nor USB ids, so its identity is its device path.
SerialPortEntry BuiltIn()
{
    return {"ttyS0", "/dev/ttyS0", "", "", "", std::nullopt, std::nullopt};
}

// The gimbal controller's native USB port running its firmware.
SerialPortEntry Board(const std::string& name)
{
    // Only the name varies; the by-id link, and with it the identity, is the same at ttyACM0 and
    // ttyACM2.
    return {name,   "/dev/" + name, "/dev/serial/by-id/usb-Gimbal_Controller_4A21-if00", "Gimbal Controller", "4A21",
            0x0483, 0x5740};
}

// The same board in its boot loader: another product id and so another by-id link.
SerialPortEntry BoardInBootLoader(const std::string& name)
{
    // The serial number is the same as Board's but the link is not, so a search by identity misses
    // it and it can be found only as the one new port.
    return {name,   "/dev/" + name, "/dev/serial/by-id/usb-Gimbal_Boot_Loader_4A21-if00", "Gimbal Boot Loader", "4A21",
            0x0483, 0x5741};
}

// Without link and serial number the identity is "1a86:7523:" under any name, so a move from
// ttyUSB0 to ttyUSB2 does not make it a new port.
SerialPortEntry Adapter(const std::string& name)
{
    return {name, "/dev/" + name, "", "USB Serial", "", 0x1a86, 0x7523};
}

// An adapter with a serial number, plugged in while the board was away.
SerialPortEntry Newcomer()
{
    // Its link occurs in none of the earlier lists, so it counts as new beside the boot loader and
    // makes the choice ambiguous.
    return {"ttyUSB1",
            "/dev/ttyUSB1",
            "/dev/serial/by-id/usb-Silicon_Labs_CP2102_0001-if00-port0",
            "CP2102 USB to UART Bridge Controller",
            "0001",
            0x10c4,
            0xea60};
}

// The link serves as name and path and is the whole identity, so a new link name is a new
// identity.
SerialPortEntry VirtualPort(const std::string& link)
{
    return {link, link, "", "", "", std::nullopt, std::nullopt};
}

}  // namespace

TEST(PortReturn, FindsTheDeviceBackOrTheOneNewcomerAndNothingWhenInDoubt)
{
    const std::vector<SerialPortEntry> before = {BuiltIn(), Adapter("ttyUSB0"), Board("ttyACM0")};
    const struct {
        const char* what;
        std::vector<SerialPortEntry> before;
        std::vector<SerialPortEntry> now;
        std::string found;             // name of the entry taken for the device; empty for none
        bool by_identity_too = false;  // found the same when the identity alone counts
    } cases[] = {
        {"still there", before, before, "ttyACM0", true},
        {"same identity at another place", before, {BuiltIn(), Board("ttyACM1"), Adapter("ttyUSB0")}, "ttyACM1", true},
        {"not back yet", before, {BuiltIn(), Adapter("ttyUSB0")}, ""},
        {"one new port: the boot loader under another product id",
         before,
         {BoardInBootLoader("ttyACM1"), BuiltIn(), Adapter("ttyUSB0")},
         "ttyACM1"},
        {"two new ports", before, {BoardInBootLoader("ttyACM1"), BuiltIn(), Newcomer(), Adapter("ttyUSB0")}, ""},
        {"the device back beside a new port",
         before,
         {Newcomer(), BuiltIn(), Board("ttyACM2"), Adapter("ttyUSB0")},
         "ttyACM2",
         true},
        {"a known adapter under another name is no newcomer", before, {BuiltIn(), Adapter("ttyUSB2")}, ""},
        {"a virtual port linked under a new name",
         {VirtualPort("/run/user/1000/gimbal-ports/gimbal-sim")},
         {VirtualPort("/run/user/1000/gimbal-ports/gimbal-sim-boot")},
         "/run/user/1000/gimbal-ports/gimbal-sim-boot"},
        {"nothing at all", before, {}, ""},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        const std::string identity = PortIdentityKey(item.before.back());
        const int position = FindReturnedPort(item.before, item.now, identity, SameDevice::ByIdentityOrTheOneNewcomer);
        ASSERT_LT(position, static_cast<int>(item.now.size()));
        EXPECT_EQ(position < 0 ? std::string() : item.now[static_cast<std::size_t>(position)].name, item.found);
        // Outside a hand-over a newcomer is never taken for the device.
        const int same = FindReturnedPort(item.before, item.now, identity, SameDevice::ByIdentity);
        EXPECT_EQ(same < 0 ? std::string() : item.now[static_cast<std::size_t>(same)].name,
                  item.by_identity_too ? item.found : std::string());
    }
}
