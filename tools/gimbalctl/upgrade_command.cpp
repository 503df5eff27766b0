// SPDX-License-Identifier: GPL-3.0-or-later
// upgrade IMAGE.cahf: a parameter backup, then the loader session the window's loader runs, here
// as one of gimbalctl's line sessions on the port, following the board as that loader does.
#include "commands.h"

#include "cahf_image.h"
#include "gimbal_operations.h"
#include "interrupt_signals.h"
#include "json_text.h"
#include "line_loop.h"
#include "parameter_backup.h"
#include "port_access.h"
#include "port_identity.h"
#include "port_return_wait.h"
#include "serial_device.h"
#include "upgrade_operation.h"

#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <unistd.h>

using namespace firmware;
using namespace gimbal;
using namespace host;

namespace gimbalctl {

namespace {

std::vector<std::uint8_t> ReadImage(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void ShowProgress(std::int32_t percent)
{
    const int filled = percent / 2;
    std::cerr << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
              << std::string(static_cast<std::size_t>(50 - filled), ' ') << "] " << percent << "%" << std::flush;
}

// Runs the upgrade on the open device until it ends. A board with native USB leaves the bus as
// it restarts into its boot loader: when the device leaves, it is closed and looked for among the
// system's ports for up to kPortReturnPatience, by `identity` or as the one port that `known`
// lacks, and the upgrade carries on where it comes back. A device that does not come back, any
// other failure of the line and an interrupt end the upgrade as a lost line. Closes the device.
void RunFollowingTheDevice(UpgradeOperation& upgrade, OpenedSerialDevice device, std::vector<SerialPortEntry> known,
                           std::string identity, const Invocation& invocation, bool show_progress,
                           const std::function<void()>& after_step)
{
    for (;;) {
        SerialLine line(device.descriptor, invocation.timeout);
        const LineRunResult result = RunLineSession(line, upgrade, std::nullopt, after_step);
        CloseSerialDevice(device.descriptor);
        device = OpenedSerialDevice{};
        if (result == LineRunResult::Finished)
            return;
        if (result != LineRunResult::LineFailed || !line.DeviceLeft())
            break;
        ReturnedPort back = AwaitPortReturn(known, identity, InterruptEvent(), kPortReturnPatience);
        if (back.outcome != PortReturnOutcome::Returned)
            break;
        if (!invocation.json)
            std::cerr << (show_progress ? "\n" : "") << "the gimbal left the bus; found it again as "
                      << back.entry.devicePath << std::endl;
        device = std::move(back.device);
        identity = PortIdentityKey(back.entry);
        known.insert(known.end(), back.table.begin(), back.table.end());
        upgrade.LineReplaced();
    }
    upgrade.LineLost();
}

}  // namespace

ExitStatus RunUpgrade(const Invocation& invocation)
{
    const std::string& image_path = invocation.operands[0];
    const std::vector<std::uint8_t> file = ReadImage(image_path);
    const CahfCheck image = CheckCahfImage(file);
    if (image.fault != CahfFault::None)
        return Complain(ExitStatus::FileError, image_path + " cannot be read or is not a valid cahf image");
    // Also the ports the device is told apart from should it leave the bus and come back.
    const std::vector<SerialPortEntry> table = ListSerialPorts();
    const PortChoice choice = ChoosePort(table, invocation.port);
    if (!choice.port)
        return Complain(ExitStatus::PortUnusable, choice.error);
    Invocation on_port = invocation;
    on_port.port = choice.port->devicePath;

    // The backup comes first: nothing goes to the boot loader until it is on disk.
    ParameterDownload download;
    ExitStatus failure = ExitStatus::Ok;
    if (!RunOnPort(on_port, download, &failure))
        return failure;
    std::string error;
    const std::optional<std::string> backup =
        SaveParameterBackup(download.GimbalParameters(), download.FirmwareVersion(), &error);
    if (!backup)
        return Complain(ExitStatus::FileError, error);
    if (!invocation.json)
        std::cout << "parameters saved to " << *backup << std::endl;

    // No time limit of its own: every request of the loader session has its reply time-out and
    // a bounded number of attempts.
    const bool show_progress = isatty(STDERR_FILENO) == 1 && !invocation.json;
    UpgradeOperation upgrade(image.header, image.payload);
    const auto after_step = [&] {
        for (const std::int32_t percent : upgrade.TakeProgress()) {
            if (show_progress)
                ShowProgress(percent);
        }
    };
    OpenedSerialDevice device = OpenSerialDevice(choice.port->devicePath.c_str());
    std::string port_text = choice.port->name;
    if (device.descriptor < 0) {
        upgrade.PortUnusable();
        port_text = OpenFailureText(*choice.port, device);
    } else {
        RunFollowingTheDevice(upgrade, std::move(device), table, PortIdentityKey(*choice.port), invocation,
                              show_progress, after_step);
    }
    after_step();
    if (show_progress)
        std::cerr << "\n";

    const UpgradeReport report = ReportUpgradeEnd(upgrade.EndKind(), port_text);
    if (invocation.json)
        std::cout << "{\"backup\":" << JsonString(*backup) << ",\"result\":" << JsonString(report.result) << "}\n";
    if (report.status != ExitStatus::Ok)
        return Complain(report.status, report.message);
    if (!invocation.json)
        std::cout << report.message << "\n";
    return ExitStatus::Ok;
}

}  // namespace gimbalctl
