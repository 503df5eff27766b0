// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_box.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

using host::SerialPortEntry;

const SerialPortEntry kUart{"ttyS0", "/dev/ttyS0", {}, {}, {}, {}, {}};
const SerialPortEntry kAdapter{"ttyUSB0",
                               "/dev/ttyUSB0",
                               "/dev/serial/by-id/usb-Silicon_Labs_CP2102_0001-if00-port0",
                               "CP2102 USB to UART Bridge Controller",
                               "0001",
                               0x10c4,
                               0xea60};
const SerialPortEntry kVirtual{
    "/run/user/1000/gimbal-ports/gimbal-sim", "/run/user/1000/gimbal-ports/gimbal-sim", {}, {}, {}, {}, {}};

QStringList Texts(const QComboBox& box)
{
    QStringList texts;
    for (int item = 0; item < box.count(); ++item)
        texts.append(box.itemText(item));
    return texts;
}

// The adapter is chosen; then it is pulled out and plugged in again while another adapter has
// taken its old name, and at last it is gone.
TEST(PortBox, EntriesShowTheirDeviceAndTheChosenDeviceIsFollowedByItsIdentity)
{
    QComboBox box;
    FollowChoiceWithToolTip(&box);
    ShowPorts(&box, {kUart, kAdapter, kVirtual});
    const QString adapterLabel = QString::fromUtf8("ttyUSB0 – CP2102 USB to UART Bridge Controller (0001)");
    EXPECT_EQ(Texts(box), (QStringList{"ttyS0", adapterLabel, "/run/user/1000/gimbal-ports/gimbal-sim"}));
    box.setCurrentIndex(1);
    EXPECT_EQ(ChosenDevicePath(&box), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(box.toolTip(), adapterLabel);

    SerialPortEntry other{"ttyUSB0",
                          "/dev/ttyUSB0",
                          "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0",
                          "FT232R USB UART",
                          "A50285BI",
                          0x0403,
                          0x6001};
    SerialPortEntry renumbered = kAdapter;
    renumbered.name = "ttyUSB1";
    renumbered.devicePath = "/dev/ttyUSB1";
    ShowPorts(&box, {kUart, other, renumbered, kVirtual});
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_EQ(ChosenDevicePath(&box), QStringLiteral("/dev/ttyUSB1"));
    EXPECT_EQ(ChosenIdentity(&box), QString::fromStdString(kAdapter.byIdPath));
    EXPECT_EQ(FindPortEntry(&box, QString::fromStdString(kAdapter.byIdPath)), 2);
    EXPECT_EQ(box.toolTip(), box.itemText(2));

    ShowPorts(&box, {kUart, other, kVirtual});
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(ChosenDevicePath(&box), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(FindPortEntry(&box, QString::fromStdString(kAdapter.byIdPath)), -1);

    ShowPorts(&box, {});
    EXPECT_EQ(ChosenDevicePath(&box), QString());
    EXPECT_EQ(ChosenIdentity(&box), QString());
}

}  // namespace
