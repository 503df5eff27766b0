// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_box.h"

#include "sample_port_entries.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

using host::SerialPortEntry;

// Collects the visible labels in list order, so one comparison checks their number, order and
// wording.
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
    // Set up once, before the box has entries; the tool tip checks below rely on it keeping up
    // with later choices and refills.
    FollowChoiceWithToolTip(&box);
    ShowPorts(&box, {kSampleUart, kSampleCp2102, kSampleVirtualPort}, EnglishTextSet());
    const QString adapterLabel = QString::fromUtf8("ttyUSB0 – CP2102 USB to UART Bridge Controller (0001)");
    EXPECT_EQ(Texts(box), (QStringList{"ttyS0", adapterLabel, "/run/user/1000/gimbal-ports/gimbal-sim"}));
    box.setCurrentIndex(1);
    EXPECT_EQ(ChosenDevicePath(&box), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(box.toolTip(), adapterLabel);

    // Takes over the name and device path of the chosen adapter but has another by-id path, so a
    // match by name or path would pick the wrong device.
    SerialPortEntry other{"ttyUSB0",
                          "/dev/ttyUSB0",
                          "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0",
                          "FT232R USB UART",
                          "A50285BI",
                          0x0403,
                          0x6001};
    // The copy keeps the by-id path of the sample, the one thing that still ties it to the earlier
    // choice.
    SerialPortEntry renumbered = kSampleCp2102;
    renumbered.name = "ttyUSB1";
    renumbered.devicePath = "/dev/ttyUSB1";
    // The chosen adapter moves from index 1 to 2. Keeping the index, or looking for ttyUSB0, would
    // give 1, the other adapter.
    ShowPorts(&box, {kSampleUart, other, renumbered, kSampleVirtualPort}, EnglishTextSet());
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_EQ(ChosenDevicePath(&box), QStringLiteral("/dev/ttyUSB1"));
    EXPECT_EQ(ChosenIdentity(&box), QString::fromStdString(kSampleCp2102.byIdPath));
    EXPECT_EQ(FindPortEntry(&box, QString::fromStdString(kSampleCp2102.byIdPath)), 2);
    EXPECT_EQ(box.toolTip(), box.itemText(2));

    // With its identity gone, the choice falls back to the first entry, not to the device now
    // called ttyUSB0 or to whatever has moved into index 2.
    ShowPorts(&box, {kSampleUart, other, kSampleVirtualPort}, EnglishTextSet());
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(ChosenDevicePath(&box), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(FindPortEntry(&box, QString::fromStdString(kSampleCp2102.byIdPath)), -1);

    // An empty list leaves nothing chosen, so both lookups must give an empty string.
    ShowPorts(&box, {}, EnglishTextSet());
    EXPECT_EQ(ChosenDevicePath(&box), QString());
    EXPECT_EQ(ChosenIdentity(&box), QString());
}

}  // namespace
