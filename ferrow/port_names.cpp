// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_names.h"

#include "virtual_ports.h"

#include <QSerialPortInfo>
#include <QString>

using namespace host;

// Lists port names as Qt strings, one function asking Qt for the system's ports and the other
// converting the virtual port paths from UTF-8; either list is empty when nothing is found.
QStringList SystemPortNames()
{
    QStringList names;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& port : ports)
        names.append(port.portName());
    return names;
}

QStringList VirtualPortNames()
{
    QStringList names;
    for (const std::string& path : ListVirtualPorts())
        names.append(QString::fromStdString(path));
    return names;
}
