// SPDX-License-Identifier: GPL-3.0-or-later
// The language switch restarts the program: with a port in use it asks first, and the new copy
// takes up what the old one had open, the device, the plot window and the chosen image, from
// keys the old copy leaves in the settings file for it.
#include "main_window.h"

#include "message_boxes.h"
#include "port_identity.h"
#include "vuzaduvizari_app.h"

#include <QMetaObject>

using namespace host;
using namespace texts;

namespace {

// Written by the copy that switches, read and cleared by the copy it starts.
constexpr const char* kReopenPortKey = "REOPENPORT";
constexpr const char* kReopenPlotKey = "REOPENPLOT";
constexpr const char* kReopenFirmwareKey = "REOPENFIRMWARE";

}  // namespace

// One question: the restart takes the port (the gimbal's, or the loader's during an upgrade),
// and the window's changes not yet on the gimbal go with it.
bool CVuzaduVizaRIDlg::MaySwitchLanguage()
{
    if (!IsPortOpen() && !m_upgrade_running)
        return MayLoseUnsentChanges(IDS_CLOSE_WITH_UNSENT_CHANGES);
    QString question = Text(IDS_LANGUAGE_SWITCH_CLOSES_PORT);
    if (UnsentChanges().any())
        question += QStringLiteral("\n\n") + Text(IDS_CLOSE_WITH_UNSENT_CHANGES);
    return AskYesNo(this, question, Text(IDS_LANGUAGE_SWITCH_CAPTION));
}

void CVuzaduVizaRIDlg::KeepForRestart()
{
    m_app.WriteSetting(kReopenPortKey, IsPortOpen() ? "1" : "0");
    m_app.WriteSetting(kReopenPlotKey, m_live_plot != nullptr && m_live_plot->isVisible() ? "1" : "0");
    m_app.WriteSetting(kReopenFirmwareKey, firmware_path);
}

// Once the window runs: the device only when the list still has it (the remembered one, not
// whatever now sits at its old position), and the image only when it is still a valid one.
void CVuzaduVizaRIDlg::RestoreAfterLanguageSwitch()
{
    const bool reopen_port = m_app.ReadSetting(kReopenPortKey, "0") == "1";
    const bool reopen_plot = m_app.ReadSetting(kReopenPlotKey, "0") == "1";
    const std::string image = m_app.ReadSetting(kReopenFirmwareKey, "");
    if (!reopen_port && !reopen_plot && image.empty())
        return;
    m_app.WriteSetting(kReopenPortKey, "0");
    m_app.WriteSetting(kReopenPlotKey, "0");
    m_app.WriteSetting(kReopenFirmwareKey, "");
    QMetaObject::invokeMethod(
        this,
        [this, reopen_port, reopen_plot, image] {
            if (!image.empty())
                ChooseFirmware(QString::fromStdString(image));
            if (reopen_plot)
                OnLivePlot();
            if (reopen_port && !IsPortOpen() && m_port_number > 0 && !m_port_identity.empty() &&
                ChosenPortIdentity() == m_port_identity)
                OnPortButton();
        },
        Qt::QueuedConnection);
}
