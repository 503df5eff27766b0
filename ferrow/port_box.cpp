// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_box.h"

#include "port_identity.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace {

constexpr int kDevicePathRole = Qt::UserRole;
constexpr int kIdentityRole = Qt::UserRole + 1;

}  // namespace

void FollowChoiceWithToolTip(QComboBox* box)
{
    // Passing the box as context ends the connection with the box, so the lambda never uses a
    // deleted pointer.
    QObject::connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), box,
                     [box] { box->setToolTip(box->currentText()); });
}

void ShowPorts(QComboBox* box, const std::vector<host::SerialPortEntry>& ports)
{
    // Must be read before clear(), which discards the item data along with the entries.
    const QString chosen = ChosenIdentity(box);
    box->clear();
    for (const host::SerialPortEntry& port : ports) {
        // Adding to an empty box makes the first entry current, which is the fallback when the
        // earlier device is gone.
        box->addItem(QString::fromStdString(host::PortLabel(port)));
        const int item = box->count() - 1;
        box->setItemData(item, QString::fromStdString(port.devicePath), kDevicePathRole);
        box->setItemData(item, QString::fromStdString(host::PortIdentityKey(port)), kIdentityRole);
    }
    const int kept = FindPortEntry(box, chosen);
    if (kept >= 0)
        box->setCurrentIndex(kept);
    QAbstractItemView* list = box->view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth());
}

QString DevicePathAt(const QComboBox* box, int index)
{
    // An index of -1, as in an empty box, yields an invalid variant and so an empty string.
    return box->itemData(index, kDevicePathRole).toString();
}

QString ChosenDevicePath(const QComboBox* box)
{
    return DevicePathAt(box, box->currentIndex());
}

QString ChosenIdentity(const QComboBox* box)
{
    return box->currentData(kIdentityRole).toString();
}

int FindPortEntry(const QComboBox* box, const QString& identity)
{
    // An empty identity means nothing was chosen; it is turned away before it could match an entry
    // whose stored identity is empty.
    return identity.isEmpty() ? -1 : box->findData(identity, kIdentityRole);
}
