// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_identity.h"

#include "sample_port_entries.h"

#include <gtest/gtest.h>

using namespace host;

// Checks how a port entry is turned into a label to show and a key to remember, how a key finds
// its entry again in a later port table, and which specs typed for a port match it. The cases run
// from USB adapters with and without a serial number to a built-in port and a virtual one.
TEST(PortIdentity, LabelsAndKeysSayWhatIsKnown)
{
    // The key is the by-id link where there is one, then vendor, product and serial number, then
    // the device path. An empty serial number leaves the trailing colon, as in 1a86:7523:.
    const struct {
        SerialPortEntry entry;
        std::string label;
        std::string key;
    } cases[] = {
        {kSampleCp2102, "ttyUSB0 \u2013 CP2102 USB to UART Bridge Controller (0001)",
         "/dev/serial/by-id/usb-Silicon_Labs_CP2102_0001-if00-port0"},
        {kSampleCh340, "ttyUSB1 \u2013 USB Serial", "1a86:7523:"},
        {kSampleUart, "ttyS0", "/dev/ttyS0"},
        {{"/run/user/1000/gimbal-ports/gimbal-sim", "/run/user/1000/gimbal-ports/gimbal-sim", "", "", "", {}, {}},
         "/run/user/1000/gimbal-ports/gimbal-sim",
         "/run/user/1000/gimbal-ports/gimbal-sim"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(PortLabel(item.entry), item.label);
        EXPECT_EQ(PortIdentityKey(item.entry), item.key);
    }
}

// The device is found wherever it sits now; a device that is gone, or another adapter of the
// same make without a serial number at another place, is not taken for it.
TEST(PortIdentity, FindsTheRememberedDeviceAtItsNewPosition)
{
    // Only the name and path change; the by-id link stays, so the key still matches, now at index
    // 2.
    SerialPortEntry renumbered = kSampleCp2102;
    renumbered.name = "ttyUSB3";
    renumbered.devicePath = "/dev/ttyUSB3";
    const std::vector<SerialPortEntry> table = {kSampleUart, kSampleCh340, renumbered};
    EXPECT_EQ(FindPortByIdentity(table, PortIdentityKey(kSampleCp2102)), 2);
    EXPECT_EQ(FindPortByIdentity(table, "1a86:7523:"), 1);
    // Not found gives -1, and so does an empty key, which must not match an entry lacking some
    // fields.
    EXPECT_EQ(FindPortByIdentity(table, "/dev/ttyUSB0"), -1);
    EXPECT_EQ(FindPortByIdentity(table, ""), -1);
}

TEST(PortIdentity, SpecsNameAPortByAnyOfItsNames)
{
    // The id pair is matched whatever its letter case, and a serial number, if given, must match
    // too. Half a pair, a non-hex id or the start of a name matches nothing.
    const struct {
        std::string spec;
        bool matchesCp2102;
    } cases[] = {
        {"ttyUSB0", true},
        {"/dev/ttyUSB0", true},
        {"/dev/serial/by-id/usb-Silicon_Labs_CP2102_0001-if00-port0", true},
        {"usb-Silicon_Labs_CP2102_0001-if00-port0", true},
        {"10c4:ea60", true},
        {"10C4:EA60:0001", true},
        {"10c4:ea60:0002", false},
        {"10c4:ea61", false},
        {"1a86:7523", false},
        {"10c4", false},
        {"10c4:", false},
        {"zz:ea60", false},
        {"ttyUSB", false},
        {"", false},
    };
    for (const auto& item : cases)
        EXPECT_EQ(PortMatchesSpec(kSampleCp2102, item.spec), item.matchesCp2102) << item.spec;
    EXPECT_FALSE(PortMatchesSpec(kSampleUart, "10c4:ea60"));
}

TEST(PortIdentity, AVirtualPortIsNamedByItsLinkWholeOrByFileName)
{
    for (const char* spec : {"/run/user/1000/gimbal-ports/gimbal-sim", "gimbal-sim"})
        EXPECT_TRUE(PortMatchesSpec(kSampleVirtualPort, spec)) << spec;
    // Part of the path, the start of the name or another letter case is not enough.
    for (const char* spec : {"gimbal-ports/gimbal-sim", "gimbal", "GIMBAL-SIM", "gimbal-ports"})
        EXPECT_FALSE(PortMatchesSpec(kSampleVirtualPort, spec)) << spec;
    // A device's file name is its name already; only a link's file name is another name for it.
    EXPECT_FALSE(PortMatchesSpec(kSampleUart, "dev"));
}
