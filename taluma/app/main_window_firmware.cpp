// SPDX-License-Identifier: GPL-3.0-or-later
// Firmware upgrade: "Open Firmware", "Start Upgrade" / "Stop Upgrade" and the loader's
// notifications.
#include "main_window.h"

#include "file_dialogs.h"
#include "file_types.h"
#include "loader_notice_table.h"
#include "parameter_backup.h"
#include "vexo_progress_bar.h"

#include <QPushButton>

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

void CVuzaduVizaRIDlg::ChooseFirmware(const QString& path)
{
    firmware_path = path.toStdString();
    m_controls->Button(IDC_UPGRADE_BUTTON)->setEnabled(true);
}

// The port goes to the loader: the window closes it first and counts it as closed, so the next
// "Open Port" starts a fresh connection with a parameter download. What the gimbal holds, once it
// has reported it in this run, is first kept as gimbalctl keeps its backups (its values, never
// the window's, which may hold unsent or limited ones); silently, and a backup that cannot be
// written does not hold up the upgrade. Changes not yet on the gimbal are asked about first: the
// new firmware may not keep what the gimbal holds, and the window's values are the user's work.
void CVuzaduVizaRIDlg::OnUpgradeButton()
{
    if (!m_upgrade_running) {
        if (!MayLoseUnsentChanges(IDS_UPGRADE_WITH_UNSENT_CHANGES))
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
