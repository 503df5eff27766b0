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

// Builds the list of serial ports from two sources, the system's devices and the virtual links.
// System entries come from Qt, or from a recorded folder tree when PortSystemRoot is not "/", and
// then receive their note; only the Qt ones are matched to by-id links. ListSerialPorts joins both
// halves and sorts them with ComesBefore, and a port number is a position in that sorted result.
// No table is kept between calls, so a listing is taken afresh each time.
bool ComesBefore(const SerialPortEntry& left, const SerialPortEntry& right)
{
    const int order =
        QString::compare(QString::fromStdString(left.name), QString::fromStdString(right.name), Qt::CaseInsensitive);
    // Names that differ only in case keep one fixed order.
    return order != 0 ? order < 0 : left.name < right.name;
}

std::string RealPath(const std::string& path)
{
    std::error_code failure;
    const std::filesystem::path real = std::filesystem::canonical(path, failure);
    return failure ? std::string() : real.string();
}

SerialPortEntry EntryFor(const QSerialPortInfo& port)
{
    // The seven values follow the field order of SerialPortEntry; note keeps its default None
    // until ListSystemSerialPorts looks it up.
    SerialPortEntry entry{port.portName().toStdString(), port.systemLocation().toStdString(), {}, {}, {}, {}, {}};
    const QString product = port.description().trimmed();
    entry.description = (product.isEmpty() ? port.manufacturer().trimmed() : product).toStdString();
    entry.serialNumber = port.serialNumber().trimmed().toStdString();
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
    for (const auto& link : std::filesystem::directory_iterator(byIdDirectory, failure)) {
        // A dangling link resolves to an empty string and is passed over, so the map never holds
        // an empty key and a device path that fails to resolve finds nothing below.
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

namespace {

// The ports recorded under a root other than the system's: each tty with a device behind it.
std::vector<SerialPortEntry> RecordedPorts(const std::string& root)
{
    std::vector<SerialPortEntry> table;
    std::error_code failure;
    for (const auto& tty : std::filesystem::directory_iterator(root + "/sys/class/tty", failure)) {
        std::error_code missing;
        // A tty without a device entry, such as a virtual console, is left out.
        if (!std::filesystem::exists(tty.path() / "device", missing))
            continue;
        const std::string name = tty.path().filename().string();
        table.push_back({name, root + "/dev/" + name, {}, {}, {}, {}, {}});
    }
    // Directory iteration has no set order; sorting makes the result repeatable.
    std::sort(table.begin(), table.end(), [](const auto& left, const auto& right) { return left.name < right.name; });
    return table;
}

}  // namespace

bool MayChooseByDefault(const SerialPortEntry& entry)
{
    return entry.note == PortNote::None;
}

std::vector<SerialPortEntry> ListSystemSerialPorts()
{
    const std::string root = PortSystemRoot();
    std::vector<SerialPortEntry> table;
    if (root == "/") {
        for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
            table.push_back(EntryFor(port));
        AttachByIdPaths(table, "/dev/serial/by-id");
    } else {
        table = RecordedPorts(root);
    }
    // LookUpPortNote appends "/sys/..." itself, so "/" is passed as an empty string to avoid a
    // doubled slash.
    for (SerialPortEntry& entry : table)
        entry.note = LookUpPortNote(root == "/" ? std::string() : root, entry.name);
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
    // The order is textual, not numeric: ttyS2, ttyS10 and ttyUSB0 become ttyS10, ttyS2, ttyUSB0.
    std::sort(table.begin(), table.end(), ComesBefore);
    return table;
}

std::string SerialPortDevicePath(int portNumber)
{
    if (portNumber <= 0)
        return std::string();
    const std::vector<SerialPortEntry> table = ListSerialPorts();
    // With three entries, number 3 reads index 2 and number 4 gives an empty path. A number can
    // shift between calls when ports come or go.
    if (static_cast<std::size_t>(portNumber) > table.size())
        return std::string();
    return table[static_cast<std::size_t>(portNumber - 1)].devicePath;
}

}  // namespace host
