// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_access.h"

#include "serial_device.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

using namespace host;

namespace gimbalctl {

namespace {

// Processes that have the device open, as "ModemManager (pid 812)"; only those whose open
// files this user may see.
std::string HoldersOf(const std::string& device_path)
{
    std::error_code failure;
    const std::filesystem::path device = std::filesystem::canonical(device_path, failure);
    if (failure)
        return {};
    std::string holders;
    for (const auto& process : std::filesystem::directory_iterator("/proc", failure)) {
        const std::string pid = process.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code unreadable;
        for (const auto& descriptor : std::filesystem::directory_iterator(process.path() / "fd", unreadable)) {
            std::error_code gone;
            if (std::filesystem::read_symlink(descriptor.path(), gone) != device || gone)
                continue;
            std::string name;
            std::getline(std::ifstream(process.path() / "comm"), name);
            if (!holders.empty())
                holders += ", ";
            holders += name + " (pid " + pid + ")";
            break;
        }
    }
    return holders;
}

}  // namespace

PortChoice ChoosePort(const std::string& requested)
{
    const std::vector<SerialPortEntry> table = ListSerialPorts();
    if (!requested.empty()) {
        for (const SerialPortEntry& entry : table) {
            if (entry.name == requested || entry.devicePath == requested)
                return {entry, {}};
        }
        if (requested.front() == '/')
            return {SerialPortEntry{requested, requested, {}, {}, {}, {}, {}}, {}};
        return {std::nullopt, "no port named \"" + requested + "\"; see 'gimbalctl ports'"};
    }
    if (table.size() == 1)
        return {table.front(), {}};
    if (table.empty())
        return {std::nullopt, "no serial port found; connect the gimbal or give --port PATH"};
    std::string names;
    for (const SerialPortEntry& entry : table)
        names += (names.empty() ? "" : ", ") + entry.name;
    return {std::nullopt, "several ports (" + names + "); choose one with --port"};
}

PortReport DescribeOpenFailure(const SerialPortEntry& port, int error)
{
    PortReport report{port, PortState::Failed, {}};
    switch (error) {
    case EACCES:
    case EPERM:
        report.state = PortState::NoPermission;
        report.detail = "no permission; add yourself to the dialout group (sudo usermod -aG dialout $USER) "
                        "and log in again";
        break;
    case EBUSY: {
        report.state = PortState::Busy;
        const std::string holders = HoldersOf(port.devicePath);
        report.detail = holders.empty() ? "busy: another program uses it" : "busy: held by " + holders;
        break;
    }
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case EIO:
        report.state = PortState::Gone;
        report.detail = "gone: the device has disappeared";
        break;
    default:
        report.detail = std::strerror(error);
        break;
    }
    return report;
}

std::vector<PortReport> ReportPorts()
{
    std::vector<PortReport> reports;
    for (const SerialPortEntry& entry : ListSerialPorts()) {
        OpenedSerialDevice opened = OpenSerialDevice(entry.devicePath.c_str());
        if (opened.descriptor >= 0) {
            CloseSerialDevice(opened.descriptor);
            reports.push_back({entry, PortState::Usable, {}});
        } else {
            reports.push_back(DescribeOpenFailure(entry, opened.error));
        }
    }
    return reports;
}

const char* PortStateName(PortState state)
{
    switch (state) {
    case PortState::Usable:
        return "ok";
    case PortState::NoPermission:
        return "no-permission";
    case PortState::Busy:
        return "busy";
    case PortState::Gone:
        return "gone";
    case PortState::Failed:
        break;
    }
    return "error";
}

}  // namespace gimbalctl
