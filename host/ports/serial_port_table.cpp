// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_port_table.h"

#include "virtual_ports.h"

#include <QSerialPortInfo>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

namespace host {

namespace {

// Builds the numbered list of serial ports: the system's devices, each with its USB facts and
// by-id link, and the virtual ports, merged and sorted without regard to case. Nothing is kept
// between calls, so a number is turned back into a device path by building and sorting the whole
// table again. A number therefore holds only until a port that sorts before it comes or goes.
bool ComesBefore(const SerialPortEntry& left, const SerialPortEntry& right)
{
    const int order =
        QString::compare(QString::fromStdString(left.name), QString::fromStdString(right.name), Qt::CaseInsensitive);
    // Names that differ only in case keep one fixed order.
    return order != 0 ? order < 0 : left.name < right.name;
}

// Any failure, such as a dangling link, gives an empty string instead of an exception.
// AttachByIdPaths never stores an empty key, so an entry whose device has gone finds no link
// there.
std::string RealPath(const std::string& path)
{
    std::error_code failure;
    const std::filesystem::path real = std::filesystem::canonical(path, failure);
    return failure ? std::string() : real.string();
}

SerialPortEntry EntryFor(const QSerialPortInfo& port)
{
    SerialPortEntry entry{port.portName().toStdString(), port.systemLocation().toStdString(), {}, {}, {}, {}, {}};
    const QString product = port.description().trimmed();
    entry.description = (product.isEmpty() ? port.manufacturer().trimmed() : product).toStdString();
    entry.serialNumber = port.serialNumber().trimmed().toStdString();
    // Qt reports a missing identifier as 0, so the optional is filled only when there is one.
    if (port.hasVendorIdentifier())
        entry.vendorId = port.vendorIdentifier();
    if (port.hasProductIdentifier())
        entry.productId = port.productIdentifier();
    return entry;
}

}  // namespace

void AttachByIdPaths(std::vector<SerialPortEntry>& table, const std::string& byIdDirectory)
{
    std::map<std::string, std::string> links;  // device's real path -> link
    std::error_code failure;
    // A directory that cannot be opened gives the end iterator at once, and the entries simply
    // keep an empty byIdPath.
    for (const auto& link : std::filesystem::directory_iterator(byIdDirectory, failure)) {
        const std::string target = RealPath(link.path().string());
        // Should two links name one device, the first by name is kept, so the identity stays stable.
        if (!target.empty() && (links.count(target) == 0 || link.path().string() < links[target]))
            links[target] = link.path().string();
    }
    for (SerialPortEntry& entry : table) {
        const auto found = links.find(RealPath(entry.devicePath));
        if (found != links.end())
            entry.byIdPath = found->second;
    }
}

std::vector<SerialPortEntry> ListSystemSerialPorts()
{
    std::vector<SerialPortEntry> table;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        table.push_back(EntryFor(port));
    AttachByIdPaths(table, "/dev/serial/by-id");
    return table;
}

std::vector<SerialPortEntry> ListVirtualSerialPorts()
{
    std::vector<SerialPortEntry> table;
    for (const std::string& link : ListVirtualPorts())
        table.push_back({link, link, {}, {}, {}, {}, {}});
    return table;
}

std::vector<SerialPortEntry> ListSerialPorts()
{
    std::vector<SerialPortEntry> table = ListSystemSerialPorts();
    const std::vector<SerialPortEntry> virtualPorts = ListVirtualSerialPorts();
    table.insert(table.end(), virtualPorts.begin(), virtualPorts.end());
    // Sorting follows the merge because the number is the place in the joined table. '/' sorts
    // before letters, so a new link under /tmp moves ttyUSB0 one number up.
    std::sort(table.begin(), table.end(), ComesBefore);
    return table;
}

std::string SerialPortDevicePath(int portNumber)
{
    if (portNumber <= 0)
        return std::string();
    const std::vector<SerialPortEntry> table = ListSerialPorts();
    // The cast cannot wrap, as numbers below 1 have already left. With three ports, 3 gives
    // table[2] and 4 gives an empty path.
    if (static_cast<std::size_t>(portNumber) > table.size())
        return std::string();
    return table[static_cast<std::size_t>(portNumber - 1)].devicePath;
}

}  // namespace host
