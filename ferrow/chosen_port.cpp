// SPDX-License-Identifier: GPL-3.0-or-later
#include "chosen_port.h"

#include "serial_device.h"

#include <QFileInfo>
#include <QSerialPort>

#include <cerrno>
#include <sys/file.h>

using host::PortDiagnosis;
using host::PortProblem;

namespace {

// Qt names no system error: a refused permission, a device in use and a lock file held by this
// process all come as a permission error. Looking found the permission and other programs' locks
// in order just before, so what remains is a device in use.
PortDiagnosis DiagnoseRefusedOpen(const std::string& devicePath, QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return host::DiagnoseOpenFailure(devicePath, ENOENT);
    case QSerialPort::PermissionError:
        return host::DiagnoseOpenFailure(devicePath, EBUSY);
    default:
        break;
    }
    PortDiagnosis failed;
    failed.problem = PortProblem::Failed;
    return failed;
}

}  // namespace

PortDiagnosis OpenChosenPort(QSerialPort& port, const QString& devicePath)
{
    const std::string path = devicePath.toStdString();
    const PortDiagnosis seen = host::LookAtPort(path);
    if (seen.problem != PortProblem::None)
        return seen;

    const QString realPath = QFileInfo(devicePath).canonicalFilePath();
    port.setPortName(realPath.isEmpty() ? devicePath : realPath);
    if (!port.open(QIODevice::ReadWrite))
        return DiagnoseRefusedOpen(path, port.error());
    if (flock(port.handle(), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno == EWOULDBLOCK ? EBUSY : errno;
        port.close();
        return host::DiagnoseOpenFailure(path, error);
    }
    host::TuneSerialDriver(port.handle());
    return {};
}
