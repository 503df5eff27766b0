// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_port_table.h"

#include "virtual_ports.h"

#include <QSerialPortInfo>
#include <QString>

#include <algorithm>

namespace host {

namespace {

bool ComesBefore(const SerialPortEntry& left, const SerialPortEntry& right)
{
    const int order =
        QString::compare(QString::fromStdString(left.name), QString::fromStdString(right.name), Qt::CaseInsensitive);
    // Names that differ only in case keep one fixed order.
    return order != 0 ? order < 0 : left.name < right.name;
}

}  // namespace

std::vector<SerialPortEntry> ListSerialPorts()
{
    std::vector<SerialPortEntry> table;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        table.push_back({port.portName().toStdString(), port.systemLocation().toStdString()});
    for (const std::string& link : ListVirtualPorts())
        table.push_back({link, link});
    std::sort(table.begin(), table.end(), ComesBefore);
    return table;
}

std::string SerialPortDevicePath(int portNumber)
{
    if (portNumber <= 0)
        return std::string();
    const std::vector<SerialPortEntry> table = ListSerialPorts();
    if (static_cast<std::size_t>(portNumber) > table.size())
        return std::string();
    return table[static_cast<std::size_t>(portNumber - 1)].devicePath;
}

}  // namespace host
