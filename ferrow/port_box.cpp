// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_box.h"

#include "port_identity.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace {

// Fills a combo box with serial ports and answers questions about its entries. ShowPorts stores
// four facts with each entry, each under its own role, and the lookup functions read them back by
// role. The identity also carries the user's choice across a refill, since positions and labels
// may change.
constexpr int kDevicePathRole = Qt::UserRole;
constexpr int kIdentityRole = Qt::UserRole + 1;
constexpr int kNameRole = Qt::UserRole + 2;
constexpr int kNoteRole = Qt::UserRole + 3;

// Any note but SystemConsole gets the no-device text, so this is meant for ports that do carry a
// note.
const char* NoteText(const TextSet& texts, host::PortNote note)
{
    return note == host::PortNote::SystemConsole ? texts.portNoteSystemConsole : texts.portNoteNoDevice;
}

}  // namespace

void FollowChoiceWithToolTip(QComboBox* box)
{
    QObject::connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), box,
                     [box] { box->setToolTip(box->currentText()); });
}

void ShowPorts(QComboBox* box, const std::vector<host::SerialPortEntry>& ports, const TextSet& texts)
{
    // Read before clear(), which drops the choice together with the entries.
    const QString chosen = ChosenIdentity(box);
    box->clear();
    int first_free = -1;
    for (const host::SerialPortEntry& port : ports) {
        QString label = QString::fromStdString(host::PortLabel(port));
        if (!host::MayChooseByDefault(port)) {
            label += QStringLiteral(" (") + QString::fromUtf8(NoteText(texts, port.note)) + QStringLiteral(")");
        } else if (first_free < 0) {
            // The count before adding is the position this entry is about to get.
            first_free = box->count();
        }
        box->addItem(label);
        const int item = box->count() - 1;
        box->setItemData(item, QString::fromStdString(port.devicePath), kDevicePathRole);
        box->setItemData(item, QString::fromStdString(host::PortIdentityKey(port)), kIdentityRole);
        box->setItemData(item, QString::fromStdString(port.name), kNameRole);
        box->setItemData(item, static_cast<int>(port.note), kNoteRole);
    }
    const int kept = FindPortEntry(box, chosen);
    // A kept choice wins even if it is a system port. With neither, -1 clears the selection that
    // Qt makes when the first entry is added.
    box->setCurrentIndex(kept >= 0 ? kept : first_free);
    QAbstractItemView* list = box->view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth());
}

QString DevicePathAt(const QComboBox* box, int index)
{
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

QString ChosenName(const QComboBox* box)
{
    return box->currentData(kNameRole).toString();
}

host::PortNote ChosenNote(const QComboBox* box)
{
    const QVariant note = box->currentData(kNoteRole);
    // Without a choice the data is invalid, and converting it would give 0 rather than a
    // deliberate None.
    return note.isValid() ? static_cast<host::PortNote>(note.toInt()) : host::PortNote::None;
}

int FindPortEntry(const QComboBox* box, const QString& identity)
{
    // An empty identity stands for no choice and is not searched for.
    return identity.isEmpty() ? -1 : box->findData(identity, kIdentityRole);
}
