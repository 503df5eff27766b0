// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial_port_table.h"
#include "text_set.h"

#include <QString>

#include <vector>

class QComboBox;

// The port list's box. Each entry shows its label (device name, then product and serial number
// where known) and carries its device path and identity as item data, so connecting never reads
// a label back. The closed box shows the start of a long entry and the whole of it as its tool
// tip; the open list is as wide as its widest entry.

// Makes the box's tool tip follow the chosen entry. Once, when the box is made.
void FollowChoiceWithToolTip(QComboBox* box);

// Replaces the entries with `ports`, in their order; the system's own ports carry their note. The
// device chosen before stays chosen when it is among them; otherwise the first entry that is not
// the system's own is, or none.
void ShowPorts(QComboBox* box, const std::vector<host::SerialPortEntry>& ports, const TextSet& texts);

// The device path of the entry at `index`, of the chosen entry, and the chosen entry's identity;
// empty where there is no such entry.
QString DevicePathAt(const QComboBox* box, int index);
QString ChosenDevicePath(const QComboBox* box);
QString ChosenIdentity(const QComboBox* box);
// The chosen entry's name and note (the note None when nothing is chosen).
QString ChosenName(const QComboBox* box);
host::PortNote ChosenNote(const QComboBox* box);

// Position of the entry whose identity is `identity`; -1 when no entry has it.
int FindPortEntry(const QComboBox* box, const QString& identity);
