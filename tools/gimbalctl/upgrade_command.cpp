// SPDX-License-Identifier: GPL-3.0-or-later
// upgrade IMAGE.cahf: a parameter backup, then the firmware loader the window uses.
#include "commands.h"

#include "cahf_image.h"
#include "firmware_loader.h"
#include "gimbal_operations.h"
#include "json_text.h"
#include "parameter_backup.h"
#include "port_access.h"
#include "profile_file.h"
#include "window_events.h"

#include <QCoreApplication>

#include <fstream>
#include <iostream>
#include <iterator>
#include <unistd.h>

using namespace firmware;
using namespace gimbal;
using namespace host;

namespace gimbalctl {

namespace {

// Receives the loader's notifications on the event loop's thread: a bar on a terminal, and the
// end of the loop with the outcome.
class UpgradeListener : public QObject {
public:
    explicit UpgradeListener(bool show_progress) : show_progress_(show_progress) {}

    std::optional<std::int32_t> EndKind() const { return end_kind_; }

    bool event(QEvent* event) override
    {
        if (event->type() != kLoaderNotificationEventType)
            return QObject::event(event);
        const LoaderNotification& notice = static_cast<LoaderNotificationEvent*>(event)->Notification();
        if (notice.notice_kind == kNoticeProgress) {
            if (show_progress_) {
                const int filled = notice.upgrade_percent / 2;
                std::cerr << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
                          << std::string(static_cast<std::size_t>(50 - filled), ' ') << "] " << notice.upgrade_percent
                          << "%" << std::flush;
            }
            return true;
        }
        if (notice.notice_kind == kNoticeUpgradeOk || notice.notice_kind == kNoticePortOpenFailed ||
            notice.notice_kind == kNoticeDeviceTypeError || notice.notice_kind == kNoticeStepError) {
            if (show_progress_)
                std::cerr << "\n";
            end_kind_ = notice.notice_kind;
            QCoreApplication::quit();
        }
        return true;
    }

private:
    bool show_progress_;
    std::optional<std::int32_t> end_kind_;
};

bool ImageIsValid(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return CheckCahfImage(bytes).fault == CahfFault::None;
}

}  // namespace

ExitStatus RunUpgrade(const Invocation& invocation)
{
    const std::string& image = invocation.operands[0];
    if (!ImageIsValid(image))
        return Complain(ExitStatus::FileError, image + " cannot be read or is not a valid cahf image");
    const PortChoice choice = ChoosePort(invocation.port);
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

    int argc = 1;
    char program[] = "gimbalctl";
    char* argv[] = {program, nullptr};
    QCoreApplication application(argc, argv);
    UpgradeListener listener(isatty(STDERR_FILENO) == 1 && !invocation.json);
    CAerloIAPLibExp loader;
    const std::string device = choice.port->devicePath;
    loader.Init(&listener, [device](int port_number) { return port_number == 1 ? device : std::string(); });
    loader.Start(1, QString::fromStdString(image));
    QCoreApplication::exec();
    loader.Stop();

    const std::int32_t kind = listener.EndKind().value_or(kNoticeStepError);
    const char* result = kind == kNoticeUpgradeOk        ? "upgraded"
                         : kind == kNoticePortOpenFailed ? "port-open-failed"
                         : kind == kNoticeDeviceTypeError ? "device-type-error"
                                                          : "step-error";
    if (invocation.json)
        std::cout << "{\"backup\":" << JsonString(*backup) << ",\"result\":" << JsonString(result) << "}\n";
    switch (kind) {
    case kNoticeUpgradeOk:
        if (!invocation.json)
            std::cout << "Firmware Upgrade Ok\n";
        return ExitStatus::Ok;
    case kNoticePortOpenFailed:
        return Complain(ExitStatus::PortUnusable, "Port Open Failed ! (" + choice.port->name + ")");
    case kNoticeDeviceTypeError:
        return Complain(ExitStatus::GimbalFailed, "Device Type Error ! The image is for another device; nothing was written");
    default:
        return Complain(ExitStatus::GimbalFailed, "Firmware Upgrade Step Error ! The gimbal keeps its old firmware or waits in its boot loader; run the upgrade again");
    }
}

} // namespace gimbalctl
