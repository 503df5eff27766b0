// SPDX-License-Identifier: GPL-3.0-or-later
// upgrade IMAGE.cahf: a parameter backup, then the loader session the window's loader runs, here
// as one of gimbalctl's line sessions on the port.
#include "commands.h"

#include "cahf_image.h"
#include "gimbal_operations.h"
#include "json_text.h"
#include "parameter_backup.h"
#include "port_access.h"
#include "profile_file.h"
#include "serial_device.h"
#include "upgrade_operation.h"

#include <fstream>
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

}  // namespace

ExitStatus RunUpgrade(const Invocation& invocation)
{
    const std::string& image_path = invocation.operands[0];
    const std::vector<std::uint8_t> file = ReadImage(image_path);
    const CahfCheck image = CheckCahfImage(file);
    if (image.fault != CahfFault::None)
        return Complain(ExitStatus::FileError, image_path + " cannot be read or is not a valid cahf image");
    const PortChoice choice = ChoosePort(ListSerialPorts(), invocation.port);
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
    const std::optional<std::string> backup = NewParameterBackupPath(download.FirmwareVersion(), &error);
    if (!backup)
        return Complain(ExitStatus::FileError, error);
    if (!WriteProfileValues(std::string(kParameterFileSection), download.Entries(), *backup))
        return Complain(ExitStatus::FileError, "cannot write the parameter backup " + *backup);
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
        if (RunLineSession(device.descriptor, upgrade, std::nullopt, invocation.timeout, after_step) !=
            LineRunResult::Finished)
            upgrade.LineLost();
        CloseSerialDevice(device.descriptor);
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
