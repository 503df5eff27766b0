// SPDX-License-Identifier: GPL-3.0-or-later
// Firmware upgrade: "Open Firmware", "Start Upgrade" / "Stop Upgrade" and the loader's
// notifications.
#include "main_window.h"

#include "file_dialogs.h"
#include "file_types.h"
#include "filled_text.h"
#include "firmware_image_file.h"
#include "loader_notice_table.h"
#include "message_boxes.h"
#include "parameter_backup.h"
#include "telemetry_text.h"
#include "vexo_progress_bar.h"

#include <QPushButton>

#include <string>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

void CVuzaduVizaRIDlg::OnOpenFirmware()
{
    const QString path = AskFileToOpen(this, FirmwareFileType(), QString());
    if (!path.isEmpty())
        ChooseFirmware(path);
}

namespace {

// "2.3" for 23: the version as the FIRM VER field shows it, without its leading spaces.
std::string VersionName(std::uint8_t firmware_version)
{
    return QString::fromStdString(FirmwareVersionText(firmware_version)).trimmed().toStdString();
}

}  // namespace

// The image is checked as the loader will check it, so that a file it would refuse is refused
// now, with the reason, and the one it takes is named by what it holds. A refused file leaves the
// image chosen before.
void CVuzaduVizaRIDlg::ChooseFirmware(const QString& path)
{
    const FirmwareImageFile image(path);
    if (!image.Valid()) {
        const int reason = image.Readable() ? CahfFaultTextNumber(image.Check().fault) : IDS_IMAGE_UNREADABLE;
        ShowFilledStatus(kColourRed, IDS_FIRMWARE_REFUSED, {Text(reason).toStdString()});
        return;
    }
    firmware_path = path.toStdString();
    m_firmware_version = image.Check().header.firmware_version;
    m_controls->Button(IDC_UPGRADE_BUTTON)->setEnabled(true);
    ShowFilledStatus(kColourBlack, IDS_FIRMWARE_CHOSEN,
                     {VersionName(m_firmware_version), std::to_string(image.Check().header.device_type)});
}

// One question names both versions, and the changes not yet on the gimbal when there are any.
bool CVuzaduVizaRIDlg::AskToStartUpgrade()
{
    const std::uint8_t running = m_session.ReportedFirmwareVersion();
    const std::string image = VersionName(m_firmware_version);
    std::string question = running != 0
                               ? FillText(Text(IDS_UPGRADE_QUESTION).toStdString(), {VersionName(running), image})
                               : FillText(Text(IDS_UPGRADE_QUESTION_VERSION_UNKNOWN).toStdString(), {image});
    if (UnsentChanges().any())
        question += "\n\n" + Text(IDS_UPGRADE_WITH_UNSENT_CHANGES).toStdString();
    return AskYesNo(this, QString::fromStdString(question), Text(IDS_START_UPGRADE));
}

// The port goes to the loader: the window closes it first and counts it as closed, so the next
// "Open Port" starts a fresh connection with a parameter download. What the gimbal holds, once it
// has reported it in this run, is first kept as gimbalctl keeps its backups (its values, never
// the window's, which may hold unsent or limited ones); silently, and a backup that cannot be
// written does not hold up the upgrade. The user confirms first, told of the changes not yet on
// the gimbal: the new firmware may not keep what the gimbal holds, and the window's values are the
// user's work.
void CVuzaduVizaRIDlg::OnUpgradeButton()
{
    if (!m_upgrade_running) {
        if (!AskToStartUpgrade())
            return;
        if (const std::optional<ParameterSet>& gimbal = m_session.GimbalParameters())
            SaveParameterBackup(*gimbal, m_session.Telemetry().firmware_version, nullptr);
        m_session.OnFirmwareUpgradeStarted();
        ShowStatus(kColourBlack, IDS_ENTERING_FIRMWARE_UPGRADE_MODE);
        ShowPortState(false);
        m_serial_port.Close();
        m_progress_bar->SetPosition(0);
        m_loader.Start(m_port_number, QString::fromStdString(firmware_path));
        ShowUpgradeState(true);
        SetControlText(IDC_FIRMWARE_VERSION_FIELD, "");
        return;
    }
    m_loader.Stop();
    ShowUpgradeState(false);
}

void CVuzaduVizaRIDlg::ShowUpgradeState(bool running)
{
    m_upgrade_running = running;
    m_controls->SetCaption(IDC_UPGRADE_BUTTON, Text(running ? IDS_STOP_UPGRADE : IDS_START_UPGRADE));
}

void CVuzaduVizaRIDlg::OnLoaderNotification(const LoaderNotification& notification)
{
    const LoaderNoticeRule* rule = FindLoaderNoticeRule(notification.notice_kind);
    if (rule == nullptr)
        return;
    ShowStatus(rule->colour, rule->status_text);
    if (rule->ends_upgrade)
        ShowUpgradeState(false);
    if (rule->moves_progress)
        m_progress_bar->SetPosition(notification.upgrade_percent);
}
