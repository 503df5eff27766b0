// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_entries.h"

#include "virtual_ports.h"

#include <QSerialPortInfo>
#include <QString>

#include <algorithm>
#include <tuple>

using host::SerialPortEntry;

namespace {

// Builds port entries from Qt's port records and from the virtual port links, and compares two
// such lists. SystemPortEntries fills each entry from Qt, then passes the whole list on for its
// by-id paths; VirtualPortEntries knows only a path. Facts ties references to an entry's fields
// without copying them, so its result must not outlive the entry, and SamePortEntries sees no
// difference in a field missing from it.
auto Facts(const SerialPortEntry& entry)
{
    return std::tie(entry.name, entry.devicePath, entry.byIdPath, entry.description, entry.serialNumber, entry.vendorId,
                    entry.productId);
}

}  // namespace

std::vector<SerialPortEntry> SystemPortEntries()
{
    std::vector<SerialPortEntry> entries;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        SerialPortEntry entry{port.portName().toStdString(), port.systemLocation().toStdString(), {}, {}, {}, {}, {}};
        const QString product = port.description().trimmed();
        // A description that is blank after trimming gives way to the manufacturer; if both are
        // blank, the text stays empty.
        entry.description = (product.isEmpty() ? port.manufacturer().trimmed() : product).toStdString();
        entry.serialNumber = port.serialNumber().trimmed().toStdString();
        // Qt returns 0 for an absent identifier, which without this check would be stored like a
        // real one.
        if (port.hasVendorIdentifier())
            entry.vendorId = port.vendorIdentifier();
        if (port.hasProductIdentifier())
            entry.productId = port.productIdentifier();
        entries.push_back(entry);
    }
    host::AttachByIdPaths(entries, "/dev/serial/by-id");
    return entries;
}

std::vector<SerialPortEntry> VirtualPortEntries()
{
    std::vector<SerialPortEntry> entries;
    for (const std::string& path : host::ListVirtualPorts())
        entries.push_back({path, path, {}, {}, {}, {}, {}});
    return entries;
}

bool SamePortEntries(const std::vector<SerialPortEntry>& left, const std::vector<SerialPortEntry>& right)
{
    // Passing both end iterators makes lists of different length unequal instead of reading past
    // the shorter one.
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](const SerialPortEntry& a, const SerialPortEntry& b) { return Facts(a) == Facts(b); });
}
